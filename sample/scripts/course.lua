-- Builds the hole around the pieces of Hole.scene: the ground, its colliders, trees, the basket and the grass.
-- Everything here is made from the few numbers below, so change them to make a hole of your own.
local V, Find = Vector3.New, Engine.SceneObject.Find
local Course = {}

-- The scene's objects that scripts dress; some wait switched off until they are ready, so they are found through
-- their parent (a search by name finds active objects only).
function Course.Piece(name) return Find("pieces").transform:Find(name).sceneObject end

Course.tee = V(0, 0, 0)
Course.basket = V(4, 0, 104)
Course.par = 3
local pond = { x = -2, z = 46, rx = 10, rz = 8 } -- its water is the plane "pond" of Hole.scene, at the same place
local bunker = { x = -8, z = 92, rx = 6, rz = 3.5 }
local greenRadius = 10

-- The bounciness of a collider tells the simulation what ground it is, and the grass where to grow.
local kind = {
  fairway = { tag = 0.5001, color = Color.New(0.3, 0.54, 0.17) },
  green = { tag = 0.5002, color = Color.New(0.36, 0.62, 0.2) },
  rough = { tag = 0.2001, color = Color.New(0.17, 0.35, 0.1) },
  bunker = { tag = 0.1, color = Color.New(0.82, 0.72, 0.5) },
  shore = { tag = 0.2001, color = Color.New(0.28, 0.27, 0.16) },
}

-- The middle of the fairway as it winds from the tee to the green.
local function FairwayX(z) return 5 * math.sin(z / 24) + z * Course.basket.x / Course.basket.z end

local function Ellipse(x, z, e) return ((x - e.x) / e.rx) ^ 2 + ((z - e.z) / e.rz) ^ 2 end

local function smoothstep(a, b, x)
  local t = math.max(0, math.min(1, (x - a) / (b - a)))
  return t * t * (3 - 2 * t)
end

-- Rolling hills, a bowl for the pond, a hollow for the bunker and a flat green.
function Course.Height(x, z)
  local h = 0.6 * math.sin(x / 9 + 1) * math.cos(z / 13) + 0.35 * math.sin(z / 7 + x / 11) + (x / 26) ^ 2 * 2
  h = h - 2.2 * math.max(0, 1 - Ellipse(x, z, pond)) - 0.5 * math.max(0, 1 - Ellipse(x, z, bunker))
  local toGreen = math.sqrt((x - Course.basket.x) ^ 2 + (z - Course.basket.z) ^ 2)
  local flat = smoothstep(greenRadius, greenRadius + 6, toGreen)
  local atTee = smoothstep(3, 8, math.sqrt(x * x + z * z))
  return h * flat * atTee
end

function Course.OnGround(x, z) return V(x, Course.Height(x, z), z) end

-- What the ground is at a point, and its colour there. Edges are blended so that they look mown.
local function Ground(x, z)
  local fromFairway = math.abs(x - FairwayX(z)) - 5.5
  local toGreen = math.sqrt((x - Course.basket.x) ^ 2 + (z - Course.basket.z) ^ 2) - greenRadius
  local inBunker, inPond = Ellipse(x, z, bunker), Ellipse(x, z, pond)
  local ground = inBunker < 1 and kind.bunker or toGreen < 0 and kind.green or inPond < 1.25 and kind.shore
    or (fromFairway < 0 and z > -4 and z < 100 or math.abs(x) < 3 and math.abs(z) < 4) and kind.fairway or kind.rough
  local stripe = 1 + 0.05 * ((math.floor(z / 5) % 2) * 2 - 1)
  local c = kind.rough.color
  c = Color.Lerp(c, kind.fairway.color * stripe, 1 - smoothstep(-0.5, 0.5, math.min(fromFairway, math.abs(x) - 3)))
  c = Color.Lerp(c, kind.green.color, 1 - smoothstep(-0.6, 0.6, toGreen))
  c = Color.Lerp(c, kind.shore.color, 1 - smoothstep(0.9, 1.3, inPond))
  c = Color.Lerp(c, kind.bunker.color, 1 - smoothstep(0.8, 1.0, inBunker))
  return ground, c
end

local function Paint(shader, color)
  local material = Engine.Material.New(shader)
  material.color = color
  return material
end
Course.Paint = Paint

local function Solid(name, layer, mesh, material, position, scale)
  local object = Engine.SceneObject.New(name)
  object.layer = Engine.Layers.IndexOf(layer)
  object.transform.position, object.transform.localScale = position, scale or V(1, 1, 1)
  object:AddComponent(Engine.MeshFilter).sharedMesh = mesh
  object:AddComponent(require "Engine.MeshRenderer").sharedMaterial = material
  return object
end

local function NewMesh(vertices, triangles, colors)
  local mesh = Engine.Mesh.New()
  mesh.vertices = vertices -- before the triangles, which must refer to them
  mesh.triangles = triangles
  if colors then mesh.colors = colors end
  mesh:RecalculateNormals()
  return mesh
end

-- One coloured mesh to look at, and one collider for each kind of ground, on a grid of one metre.
local function BuildGround()
  local x0, x1, z0, z1 = -50, 50, -30, 150
  local columns = x1 - x0 + 1
  local vertices, colors, shown, parts = {}, {}, {}, {}
  for z = z0, z1 do
    for x = x0, x1 do
      vertices[#vertices + 1] = Course.OnGround(x, z)
      colors[#colors + 1] = select(2, Ground(x, z))
    end
  end
  for z = z0, z1 - 1 do
    for x = x0, x1 - 1 do
      local n = (z - z0) * columns + (x - x0)
      local cell = { n, n + columns, n + columns + 1, n + columns + 1, n + 1, n }
      local part = parts[Ground(x + 0.5, z + 0.5)] or {}
      parts[Ground(x + 0.5, z + 0.5)] = part
      for _, i in ipairs(cell) do
        shown[#shown + 1] = i
        part[#part + 1] = i
      end
    end
  end
  Solid("ground", "terrain", NewMesh(vertices, shown, colors), Paint("Lit", Color.New(1, 1, 1, 1)), V())
  for ground, triangles in pairs(parts) do
    local object = Engine.SceneObject.New("ground collider")
    object.layer = Engine.Layers.IndexOf("terrain")
    local collider = object:AddComponent(require "Engine.MeshCollider")
    collider.sharedMesh, collider.bounciness = NewMesh(vertices, triangles), ground.tag
  end
end

-- A trunk and a crown of three overlapping spheres. Both are colliders, so that a disc can hit them.
local bark, leaves = Color.New(0.38, 0.26, 0.16), { Color.New(0.13, 0.4, 0.16), Color.New(0.18, 0.47, 0.18) }
local function PlantTree(x, z, size)
  local foot = Course.OnGround(x, z)
  local trunk = Solid("trunk", "trunk", Engine.Mesh.Of(Engine.Primitive.Cylinder), Paint("Lit", bark),
    foot + V(0, 2.5 * size, 0), V(0.45, 2.5, 0.45) * size)
  trunk:AddComponent(require "Engine.MeshCollider").bounciness = 0.4001
  for i, at in ipairs { V(0, 6, 0), V(1.2, 5, 0.6), V(-0.9, 5.3, -0.8) } do
    local crown = Solid("leaf", "leaf", Engine.Mesh.Of(Engine.Primitive.Sphere), Paint("Lit", leaves[i % 2 + 1]),
      foot + at * size, V(4, 4.4, 4) * (size * (1 - 0.15 * (i - 1))))
    crown:AddComponent(require "Engine.MeshCollider").bounciness = 0.4001
  end
end

-- A pole, the chains, the tray and the yellow band on top. The camera outlines it with a glow.
local function BuildBasket(foot)
  local glow = Find("camera"):GetComponent(OutlineGlow)
  glow:InitCommandBuffer()
  local steel, band = Paint("Lit", Color.New(0.72, 0.75, 0.8)), Paint("Lit", Color.New(1, 0.8, 0.1))
  local cylinder = Engine.Mesh.Of(Engine.Primitive.Cylinder)
  for _, part in ipairs {
    { 0.7, 0.05, 0.7, steel }, { 1.25, 0.5, 0.3, steel }, { 0.55, 0.62, 0.12, steel }, { 1.58, 0.66, 0.05, band },
  } do
    local height, width, half, material = unpack(part)
    glow:AddMeshToDraw(Solid("basket", "target", cylinder, material, foot + V(0, height, 0), V(width, half, width))
      :GetComponent(Engine.Renderer))
  end
  PhyDataManager.UpdateTargetPos(foot)
end

-- A tuft of thin blades around its foot, for the grass of the rough.
local function Tuft(blades, height)
  local vertices, triangles = {}, {}
  for i = 1, blades do
    local foot = V(math.cos(i * 2.4), 0, math.sin(i * 2.4)) * (0.8 * math.sqrt(i / blades))
    local side = V(math.sin(i), 0, math.cos(i)) * 0.03
    local tip = foot * 1.2 + V(0, height * (0.7 + i % 4 * 0.1), 0)
    for _, vertex in ipairs { foot - side, tip, foot + side } do
      triangles[#triangles + 1] = #vertices
      vertices[#vertices + 1] = vertex
    end
  end
  return NewMesh(vertices, triangles)
end

local function PlantGrass()
  local object = Course.Piece("grass")
  local grass = object:GetComponent(SunLightPoint)
  grass.RoughGrassMaterial = Paint("Course/Grass", Color.New(0.3, 0.55, 0.16))
  for level = 0, 2 do grass["RoughGrassMeshLOD_" .. level] = Tuft(70 - 20 * level, 0.32) end
  object:SetActive(true)
  return grass
end

-- Trees along both sides of the fairway, clear of the way a right-hand throw curves.
local trees = {
  { -18, 10, 1 }, { 17, 22, 1.1 }, { -16, 30, 0.9 }, { 24, 40, 1.2 }, { -20, 58, 1 }, { 26, 64, 0.9 },
  { -13, 72, 1.1 }, { 27, 80, 1 }, { -18, 98, 1.2 }, { 16, 110, 1 }, { 2, 124, 1.3 }, { -8, 118, 1 },
  { 24, 95, 1.1 }, { -26, 84, 1 }, { -24, 20, 1.2 }, { 26, 55, 1 },
}

function Course.Build()
  Course.tee, Course.basket = Course.OnGround(0, 0), Course.OnGround(Course.basket.x, Course.basket.z)
  BuildGround()
  for _, tree in ipairs(trees) do PlantTree(unpack(tree)) end
  BuildBasket(Course.basket)
  Course.Piece("pond"):GetComponent(Engine.Renderer).sharedMaterial = Paint("Course/Reflection", Color.New(0.1, 0.32, 0.42))
  Course.grass = PlantGrass()
  return Course
end

return Course
