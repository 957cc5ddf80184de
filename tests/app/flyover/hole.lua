-- Dresses hole.scene, computes a throw across the pond, and follows it with the rig.
local V, Find, Helper = Vector3.New, Engine.SceneObject.Find, VirtualCameraHelper
local Hole = {}

local function Paint(shader, r, g, b)
  local material = Engine.Material.New(shader)
  material.color = Color.New(r, g, b, 1)
  return material
end

local function Dress(name, material)
  Find(name):GetComponent(Engine.Renderer).sharedMaterial = material
  return material
end

local function Solid(layer, mesh, material, position, scale)
  local object = Engine.SceneObject.New(layer)
  object.layer = Engine.Layers.IndexOf(layer)
  object.transform.position, object.transform.localScale = position, scale
  object:AddComponent(Engine.MeshFilter).sharedMesh = mesh
  local renderer = object:AddComponent(require "Engine.MeshRenderer")
  renderer.sharedMaterial = material
  return renderer
end

local function NewMesh(vertices, triangles)
  local mesh = Engine.Mesh.New()
  mesh.vertices = vertices
  mesh.triangles = triangles
  return mesh
end

local function Height(x, z)
  return 0.5 + 0.35 * math.sin(x / 3) * math.cos(z / 4) + x * x / 200 - 3 * math.exp(-(x ^ 2 + (z - 28) ^ 2) / 110)
end

local function BuildTerrain()
  local fairway = {tag = 0.5001, 0.36, 0.62, 0.2}
  local rough = {tag = 0.2001, 0.2, 0.42, 0.13}
  local bunker = {tag = 0.05, 0.85, 0.76, 0.52}
  local vertices, triangles = {}, {[fairway] = {}, [rough] = {}, [bunker] = {}}
  for z = -20, 110 do
    for x = -40, 40 do
      local n = #vertices
      vertices[n + 1] = V(x, Height(x, z), z)
      local ground = (x + 6) ^ 2 + (z - 60) ^ 2 < 12 and bunker or z > 42 and math.abs(x) < 5 and fairway or rough
      if x < 40 and z < 110 then
        for _, corner in ipairs{0, 81, 82, 82, 1, 0} do table.insert(triangles[ground], n + corner) end
      end
    end
  end
  for ground, indices in pairs(triangles) do
    local mesh = NewMesh(vertices, indices)
    mesh:RecalculateNormals()
    local object = Solid("terrain", mesh, Paint("Lit", unpack(ground)), V(), V(1, 1, 1)).sceneObject
    object:AddComponent(require "Engine.MeshCollider").bounciness = ground.tag
  end
  for _, at in ipairs{{-7, 43}, {15, 47}, {-13, 52}, {12, 66}, {-9, 78}, {3, 90}} do
    local foot = V(at[1], Height(at[1], at[2]), at[2])
    Solid("trunk", Engine.Mesh.Of(Engine.Primitive.Cylinder), Paint("Lit", 0.4, 0.27, 0.15), foot, V(0.5, 7, 0.5))
    Solid("leaf", Engine.Mesh.Of(Engine.Primitive.Sphere), Paint("Lit", 0.15, 0.45, 0.2), foot + V(0, 5, 0), V(4, 5, 4))
  end
  Dress("pond", Paint("Course/Reflection", 0.08, 0.3, 0.4))
end

local function Tuft(blades)
  local vertices, triangles = {}, {}
  for i = 1, blades do
    local foot = V(math.cos(i * 2.4), 0, math.sin(i * 2.4)) * (0.8 * math.sqrt(i / blades))
    local side = V(math.sin(i), 0, math.cos(i)) * 0.025
    for _, vertex in ipairs{foot - side, foot * 1.15 + V(0, 0.3 + i % 4 * 0.05, 0), foot + side} do
      table.insert(triangles, #vertices)
      table.insert(vertices, vertex)
    end
  end
  return NewMesh(vertices, triangles)
end

local function PlantGrass()
  local grass = Find("sun"):GetComponent(SunLightPoint)
  grass.RoughGrassMaterial = Paint("Course/Grass", 0.33, 0.58, 0.17)
  grass.BunkerGrassMaterial = Paint("Course/Grass", 0.62, 0.56, 0.25)
  for level = 0, 2 do
    grass["RoughGrassMeshLOD_" .. level] = Tuft(90 - 25 * level)
    grass["BunkerGrassMeshLOD_" .. level] = Tuft(8)
  end
  -- The scene keeps the grass off until the ground stands, since each cell looks for its ground only once.
  grass:SetNotNeedDrawGrass(false)
  return grass
end

--- A material for the ground, whose alpha depends on the distance from its centre: 0 there and 1 at its edge.
local function Round(alphaAt, r, g, b)
  local material, texture = Paint("Course/TargetMark", r, g, b), Engine.Texture.New(64, 64)
  for x = 0, 63 do
    for y = 0, 63 do
      texture:SetPixel(x, y, Color.New(1, 1, 1, alphaAt(math.sqrt((x - 31.5) ^ 2 + (y - 31.5) ^ 2) / 32)))
    end
  end
  material.mainTexture = texture
  return material
end

local function BuildBasket(foot)
  local glow, steel = Find("camera"):GetComponent(OutlineGlow), Paint("Lit", 0.75, 0.77, 0.8)
  glow:InitCommandBuffer()
  for _, part in ipairs{{1.1, 0.12, 2.2}, {0.9, 1.2, 0.35}, {2.2, 1, 0.2}} do
    local height, width, thickness = unpack(part)
    glow:AddMeshToDraw(Solid("target", Engine.Mesh.Of(Engine.Primitive.Cylinder), steel, foot + V(0, height, 0),
                             V(width, thickness, width)))
  end
  PhyDataManager.UpdateTargetPos(foot)
end

local function OnGround(x, z) return V(x, Height(x, z), z) end

local function AddCamera(priority, lookAt)
  local vcam = Engine.SceneObject.New("vcam"):AddComponent(Engine.VirtualCamera)
  vcam.priority, vcam.lookAt = priority, lookAt
  Helper.AddColliderLayer(Helper.AddCollider(vcam), "terrain|trunk")
  return vcam
end

local tee, aim, basket = OnGround(0, 8) + V(0, 1.2, 0), OnGround(0, 58), OnGround(1.5, 66)
BuildTerrain()
BuildBasket(basket)
Dress("guide", Engine.Material.New("Course/GuideLine"))
Dress("mark", Round(function(d) return (d < 0.2 or d > 0.7 and d < 0.92) and 1 or 0 end, 1, 0.3, 0.2))
Dress("shadow", Round(function(d) return math.min(0.6, 2.5 * (1 - d)) end, 0, 0, 0)):SetFloat("_Lift", 0)
local grass, guide = PlantGrass(), Find("guide")
local disc = Solid("Default", Engine.Mesh.Of(Engine.Primitive.Sphere), Paint("Unlit", 1, 0, 0.6), tee, V(0.6, 0.1, 0.6))
  .transform

local shots = PhyDataManager.New()
shots:Init()
shots:AirNormal(tee, aim, Vector2.New(0, 0), 30, 0, 0, 0, 0, 50, 1, 200, 1, 1, 1, 1, 1, 10, 1, 1, 1, 0.125, 1, 1, 0.2, 2,
                false, false, false, "2.11.1", 3, 3, 3, 1, 0)

local chase = AddCamera(10, disc)
chase.follow = disc
local follow, look = Helper.AddTransposer(chase), Helper.AddComposer(chase)
follow.offset, follow.damping = V(0.8, 1.6, -4), V(1, 0.6, 0.4)
look.screenPosition, look.damping = Vector2.New(0.45, 0.33), Vector2.New(0.3, 0.3)

local group = Helper.CreateTargetGroup("finish", "point", {basket + V(0, 1, 0), shots:GetPos(1)}, {1, 1}, {1.5, 1})
local green = AddCamera(0, group.transform)
local dolly = Helper.AddTrackedDolly(green)
dolly.path = Helper.CreateSmoothPath("crane", false, basket, {V(3, 6, -18), V(7, 5, -14), V(9, 4, -9)}, {0, 0, 0})
dolly.units = Engine.PathUnits.Fraction
Helper.AddGroupComposer(green)

--- After the first frame, when the mark and the line have taken their meshes and materials.
function Hole.Aim()
  local mark = Find("mark")
  mark.transform.position, mark.transform.localScale = aim, V(0.5, 0.5, 0.5)
  mark:GetComponent(TargetMarkVerticesHelper):RefreshVertices(0.5, aim, V(0, 0, -1))
  mark:GetComponent(TargetMarkVerticesHelper):SetImageAlpha(0, 0.85)

  local points, style = {}, guide:GetComponent(GuideLineColorHelper)
  for i = 1, 60 do points[i] = shots:GetPos(shots:GetLineHitTimeArr()[1] / shots:GetTime() * i / 60) end
  guide:GetComponent(Engine.LineRenderer).positions = points
  style:SetLineColorGradient(0, 0, 0.9)
  style:SetLineOutlineColor(0, 0)
end

--- Shows the throw at a fraction of its time. Beyond 1 only the camera moves on.
function Hole.Show(fraction)
  local position = shots:GetPos(math.min(fraction, 1))
  disc.position, Find("shadow").transform.position = position, position
  disc.rotation = shots:GetRotation(math.min(fraction, 1))
  grass:SetDiscPosAndRadius(position, 0.8)
  guide:SetActive(fraction == 0)
  green.priority, dolly.pathPosition = fraction > 0.6 and 20 or 0, (fraction - 0.6) * 2
end

Hole.disc, Hole.duration = disc, shots:GetTime()
return Hole
