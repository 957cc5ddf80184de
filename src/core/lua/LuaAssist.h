#pragma once

#include "engine/base/DateTime.h"
#include "engine/lines/ColorGradient.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "script/LuaRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dischost {

class Image;
class InputField;
class KeyframeAnimation;
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
class Text;

/// Small helpers that exist for the scripts alone: containers they cannot make, a file loader, mesh and gradient
/// builders fed from script tables, and a few operations on objects. Nothing in the host calls them.
class LuaAssist {
public:
    /// Always nil: no host type is made by name.
    static std::optional<LuaValue> CreatComponent(const std::string& typeName);

    static std::shared_ptr<std::vector<int>> GetIntList();
    static std::shared_ptr<std::vector<Vec3>> GetVertorList();
    /// `len` zero vectors; a negative length throws.
    static std::vector<Vec3> GetVertorArray(int len);
    static Vec3 NewVector3(float x, float y, float z) { return {x, y, z}; }
    static std::shared_ptr<std::vector<LuaValue>> GetObjectList();
    /// Cut toward zero, held to the 32-bit range; NaN gives 0.
    static int FloatToMinInt(float f);
    /// Runs the script file anew and gives the table that it returns. A file that fails to load throws.
    static LuaValue NewLua(const std::string& className);

    /// The active ones on `parent` and below it, depth first; nothing for no parent.
    static std::optional<std::vector<Image*>> FindAllImageChilds(SceneObject* parent);
    static std::optional<std::vector<Text*>> FindAllTextChilds(SceneObject* parent);
    /// The first active one on `obj` or below it, depth first.
    static MeshRenderer* GetFirstMeshRenderer(SceneObject& obj);

    /// Throws without a setter.
    static std::shared_ptr<Tween> TweenTo_Float(std::function<void(float)> setter, float startValue, float endValue,
                                                float duration);
    static std::shared_ptr<Tween> SetTweenLoop(const std::shared_ptr<Tween>& tweener, int loop, LoopType type);

    /// Seconds, fractions kept, from the wall-clock time of the Unix epoch in the device's time zone to `time`.
    static double GetTimeStamp(const DateTime& time);

    /// The positions `v3A[1]` to `v3A[n]`, read without metamethods.
    static void SetMeshVerticesFromLua(Mesh& mesh, const LuaTableRef& v3A);
    /// Keys from parallel tables of values and times. No colours give white at both ends, no alphas 0 at both ends.
    /// Every table must be there, but that of times for an empty one of values. Here and above, a missing table throws.
    static ColorGradient CreateGradient(const LuaTableRef& colorTB, const LuaTableRef& colorTimeTB,
                                        const LuaTableRef& alphaTB, const LuaTableRef& alphaTimeTB);
    /// Adds a copy of every triangle, facing the other way, on vertices of its own with reversed normals.
    static void MakeDoubleSideMesh(Mesh& mesh);

    /// Sets every state's speed, and its time to the start, or to the end for a speed of 0 or less.
    static void PlayAnimation(KeyframeAnimation& vs, float speed, const std::string& name);
    static void ResetRotation(SceneObject* go);

    static void AddOnEndEditListener(InputField* input, std::function<void(const std::string&)> e);
    /// Drops the listeners that were there.
    static void AddValueChangeEditListener(InputField* input, std::function<void(const std::string&)> a);

    static void RemoveLastMaterialOfMeshRenderer(MeshRenderer* renderer);
    /// Nothing for a renderer without materials.
    static void AddMaterialToMeshRenderer(MeshRenderer* renderer, std::shared_ptr<Material> mat);
};

} // namespace dischost
