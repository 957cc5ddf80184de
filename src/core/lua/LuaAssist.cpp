/*
 * Gives the scripts containers, number conversions, tweens, builders for meshes and gradients, and
 * small changes to scene objects. The functions are independent of each other, except that
 * SetMeshVerticesFromLua and CreateGradient fill the static lists behind Lists(). Those have no
 * lock, so two calls of the same builder must not overlap on different threads. Input that a
 * builder cannot do without ends in Fail, while the listener and material helpers return quietly
 * on null.
 */
#include "core/lua/LuaAssist.h"

#include "core/DebugHelper.h"
#include "core/lua/LuaFileManager.h"
#include "engine/animation/KeyframeAnimation.h"
#include "engine/base/Error.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/TextField.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "script/Convert.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace dischost {
namespace {

/// The shared scratch lists, cleared at each use and never shrunk.
struct Scratch {
    std::vector<Vec3> v3L;
    std::vector<GradientColorKey> colorKeyArr;
    std::vector<GradientAlphaKey> alphaKeyArr;
};

Scratch& Lists()
{
    static Scratch lists;
    return lists;
}

/// A table that a helper reads, which the script must have given.
const LuaTableRef& Given(const LuaTableRef& table, std::string_view what)
{
    if (!table)
        Fail("there is no table of {}", what);
    return table;
}

template <class T>
std::optional<std::vector<T*>> ActiveOnAndBelow(SceneObject* parent)
{
    if (!parent)
        return std::nullopt;
    return parent->GetComponentsInChildren<T>();
}

} // namespace

// Only logs the name that was asked for.
std::optional<LuaValue> LuaAssist::CreatComponent(const std::string& typeName)
{
    DebugHelper::Log("无法生成对象:" + typeName);
    return std::nullopt;
}

// Held by shared_ptr, so the list lives for as long as anyone holds it.
std::shared_ptr<std::vector<int>> LuaAssist::GetIntList()
{
    return std::make_shared<std::vector<int>>();
}

std::shared_ptr<std::vector<Vec3>> LuaAssist::GetVertorList()
{
    return std::make_shared<std::vector<Vec3>>();
}

std::vector<Vec3> LuaAssist::GetVertorArray(int len)
{
    // As many as a mesh may hold: far beyond that, the table of vectors alone would take gigabytes.
    constexpr int kMaxLength = 1 << 24;
    // Tested before the cast, since a negative length would turn into a huge size_t. The limit
    // itself, 16777216, is still allowed.
    if (len < 0 || len > kMaxLength)
        Fail("an array cannot be {} long", len);
    return std::vector<Vec3>(static_cast<std::size_t>(len));
}

std::shared_ptr<std::vector<LuaValue>> LuaAssist::GetObjectList()
{
    return std::make_shared<std::vector<LuaValue>>();
}

int LuaAssist::FloatToMinInt(float f)
{
    // NaN must be caught first: it fails both range tests below, and casting it to int is
    // undefined.
    if (std::isnan(f))
        return 0;
    // 2^31 is the first float above the int range, as 2147483647 has no float of its own. The next
    // lower float, 2147483520, still fits and takes the plain cast, which turns 2.9 into 2 and
    // -2.9 into -2.
    if (f >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

LuaValue LuaAssist::NewLua(const std::string& className)
{
    LuaState* state = LuaFileManager::Instance().luaState();
    if (!state)
        Fail("there is no Lua state to run {} in", className);
    return state->DoFile(className);
}

std::optional<std::vector<Image*>> LuaAssist::FindAllImageChilds(SceneObject* parent)
{
    return ActiveOnAndBelow<Image>(parent);
}

std::optional<std::vector<Text*>> LuaAssist::FindAllTextChilds(SceneObject* parent)
{
    return ActiveOnAndBelow<Text>(parent);
}

MeshRenderer* LuaAssist::GetFirstMeshRenderer(SceneObject& obj)
{
    return obj.GetComponentInChildren<MeshRenderer>();
}

std::shared_ptr<Tween> LuaAssist::TweenTo_Float(std::function<void(float)> setter, float startValue, float endValue,
                                                float duration)
{
    // Calling an empty std::function throws, so it is refused here, before a tween holds it.
    if (!setter)
        Fail("there is no setter for the tween");
    return Tweens::Value<float>(std::move(setter), startValue, endValue, duration);
}

std::shared_ptr<Tween> LuaAssist::SetTweenLoop(const std::shared_ptr<Tween>& tweener, int loop, LoopType type)
{
    if (!tweener)
        Fail("there is no tween");
    // Changes the tween that was passed and returns the same one, so that calls can be chained.
    tweener->SetLoops(loop, type);
    return tweener;
}

double LuaAssist::GetTimeStamp(const DateTime& time)
{
    // Second 0 is expressed as local wall-clock time, because `time` is compared as such. In a
    // zone that was at UTC+8 in 1970, localEpoch is 08:00 on 1 January 1970, and a `time` of 09:00
    // that day gives 3600.
    const std::time_t epoch = 0;
    std::tm local{};
    localtime_r(&epoch, &local);
    // A tm counts years from 1900 and months from 0, so 70 and 0 become 1970 and 1.
    const DateTime localEpoch(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                              local.tm_sec);
    return time.Subtract(localEpoch).totalSeconds();
}

void LuaAssist::SetMeshVerticesFromLua(Mesh& mesh, const LuaTableRef& v3A)
{
    Given(v3A, "vertices");
    std::vector<Vec3>& v3L = Lists().v3L;
    v3L.clear();
    for (int i = 1; i <= v3A.Length(); ++i) {
        // Read as an optional, so that an entry of the wrong type, or a hole in the table, gives
        // an error with its index.
        const auto vertex = v3A.RawGet<std::optional<Vec3>>(i);
        if (!vertex)
            Fail("vertex {} is no Vector3", i);
        v3L.push_back(*vertex);
    }
    // The mesh is touched only once all entries are read, so a bad vertex leaves it as it was.
    mesh.SetVertices(v3L);
}

ColorGradient LuaAssist::CreateGradient(const LuaTableRef& colorTB, const LuaTableRef& colorTimeTB,
                                        const LuaTableRef& alphaTB, const LuaTableRef& alphaTimeTB)
{
    // Reads one number of a table, and names the kind and index of the entry in the error when it
    // is missing or of another type.
    const auto number = [](const LuaTableRef& table, int i, std::string_view what) {
        const auto value = table.RawGet<std::optional<float>>(i);
        if (!value)
            Fail("{} {} is no number", what, i);
        return *value;
    };
    Scratch& lists = Lists();
    // Cleared at the start and not at the end, because a call that failed midway leaves its keys
    // behind.
    lists.colorKeyArr.clear();
    lists.alphaKeyArr.clear();
    if (Given(colorTB, "colours").Length() == 0) {
        lists.colorKeyArr = {{Color{1, 1, 1, 1}, 0}, {Color{1, 1, 1, 1}, 1}};
    } else {
        for (int i = 1; i <= colorTB.Length(); ++i) {
            const auto color = colorTB.RawGet<std::optional<Color>>(i);
            if (!color)
                Fail("colour {} is no Color", i);
            // The colour's index also picks its time: colours {red, blue} with times {0, 1} put
            // red at 0 and blue at 1. A time must exist for each colour, and surplus times are
            // ignored. The table of times is looked at only here, which is why it may be absent
            // when there are no colours.
            lists.colorKeyArr.push_back({*color, number(Given(colorTimeTB, "colour times"), i, "colour time")});
        }
    }
    if (Given(alphaTB, "alphas").Length() == 0) {
        lists.alphaKeyArr = {{0, 0}, {0, 1}};
    } else {
        // Alphas pair up with their times in the same way. Their number need not match that of the
        // colours.
        for (int i = 1; i <= alphaTB.Length(); ++i)
            lists.alphaKeyArr.push_back(
                {number(alphaTB, i, "alpha"), number(Given(alphaTimeTB, "alpha times"), i, "alpha time")});
    }
    return ColorGradient{lists.colorKeyArr, lists.alphaKeyArr};
}

void LuaAssist::MakeDoubleSideMesh(Mesh& mesh)
{
    const std::vector<Vec3>& vertices = mesh.vertices();
    const std::size_t n = vertices.size();
    // The three arrays are doubled side by side, so that vertex i and its copy i + n match in
    // each. That works only if all have n entries to begin with.
    if (mesh.uv().size() != n || mesh.normals().size() != n)
        Fail("a mesh needs a texture coordinate and a normal for each vertex to be made two-sided");
    // Everything new is built in local copies, since `vertices` and the other getters are read
    // until the setters run.
    std::vector<Vec3> positions = vertices;
    positions.insert(positions.end(), vertices.begin(), vertices.end());
    std::vector<Vec2> uv = mesh.uv();
    uv.insert(uv.end(), mesh.uv().begin(), mesh.uv().end());
    std::vector<Vec3> normals = mesh.normals();
    // The back needs its own vertices because a vertex carries a single normal, and the two sides
    // need opposite ones.
    for (const Vec3& normal : mesh.normals())
        normals.push_back(-normal);
    std::vector<int> triangles = mesh.triangles();
    const int offset = static_cast<int>(n);
    // Written as i + 2 < size, so an empty list runs no step and an incomplete triple at the end
    // gets no copy.
    for (std::size_t i = 0; i + 2 < mesh.triangles().size(); i += 3) {
        const std::vector<int>& old = mesh.triangles();
        // Swapping the last two corners reverses the winding, which turns the face around. With n
        // = 4, the triangle 0, 1, 2 gets the partner 4, 6, 5.
        triangles.insert(triangles.end(), {old[i] + offset, old[i + 2] + offset, old[i + 1] + offset});
    }
    // The vertices go in before the triangles, whose indices now reach up to 2n - 1 and would
    // otherwise point past the old vertices.
    mesh.SetVertices(positions);
    mesh.SetUv(uv);
    mesh.SetNormals(normals);
    mesh.SetTriangles(triangles);
}

// The name is ignored, so the states are all treated alike.
void LuaAssist::PlayAnimation(KeyframeAnimation& vs, float speed, const std::string&)
{
    for (const auto& state : vs.states()) {
        state->speed = speed;
        // A speed of -1 runs backwards and so has to begin at the end: a state of length 2 starts
        // at 2.
        state->time = speed > 0 ? 0 : state->length();
    }
}

void LuaAssist::ResetRotation(SceneObject* go)
{
    if (go)
        go->transform().SetRotation(Quat(1, 0, 0, 0));
}

void LuaAssist::AddOnEndEditListener(InputField* input, std::function<void(const std::string&)> e)
{
    // Adds to the listeners already there, unlike AddValueChangeEditListener.
    if (input && e)
        input->onEndEdit.Add(std::move(e));
}

void LuaAssist::AddValueChangeEditListener(InputField* input, std::function<void(const std::string&)> a)
{
    // Tested before Clear, so an empty callback leaves the present listeners in place.
    if (!input || !a)
        return;
    input->onValueChanged.Clear();
    input->onValueChanged.Add(std::move(a));
}

void LuaAssist::RemoveLastMaterialOfMeshRenderer(MeshRenderer* renderer)
{
    // The test for an empty list also guards pop_back, which is undefined on an empty vector.
    if (!renderer || renderer->sharedMaterials().empty())
        return;
    // The list is changed as a copy and handed back whole, so the renderer changes only in
    // SetSharedMaterials.
    Renderer::Materials materials = renderer->sharedMaterials();
    materials.pop_back();
    renderer->SetSharedMaterials(std::move(materials));
}

void LuaAssist::AddMaterialToMeshRenderer(MeshRenderer* renderer, std::shared_ptr<Material> mat)
{
    if (!renderer || !mat || renderer->sharedMaterials().empty())
        return;
    Renderer::Materials materials = renderer->sharedMaterials();
    // The new material goes last, where RemoveLastMaterialOfMeshRenderer takes it off again. One
    // that is in the list already is added once more.
    materials.push_back(std::move(mat));
    renderer->SetSharedMaterials(std::move(materials));
}

} // namespace dischost
