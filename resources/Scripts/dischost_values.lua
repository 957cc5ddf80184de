-- The value classes. They are plain tables, so arithmetic on them never leaves Lua. The host has made the empty
-- class tables already, since it needs them as metatables.
local setmetatable, getmetatable, type, sqrt = setmetatable, getmetatable, type, math.sqrt
local Vector2, Vector3, Vector4, Quaternion, Color, Rect = Vector2, Vector3, Vector4, Quaternion, Color, Rect
local Rotations = Engine.Rotations

-- Lets `value.name` call properties[name], and `Class.name` make a fresh constants[name].
local function define(class, name, fields, properties, constants)
  function class.__index(value, key)
    local property = properties[key]
    if property then return property(value) end
    return rawget(class, key)
  end
  function class.__eq(a, b)
    for _, field in ipairs(fields) do
      if a[field] ~= b[field] then return false end
    end
    return true
  end
  function class.__tostring(value)
    local parts = {}
    for i, field in ipairs(fields) do parts[i] = string.format("%.6g", value[field]) end
    return name .. "(" .. table.concat(parts, ", ") .. ")"
  end
  function class.Clone(value)
    local copy = {}
    for _, field in ipairs(fields) do copy[field] = value[field] end
    return setmetatable(copy, class)
  end
  setmetatable(class, {
    __index = function(_, key) return constants[key] and class.New(unpack(constants[key])) end,
    __call = function(_, ...) return class.New(...) end,
  })
end

-- What follows from a class's `+`, `-` and Scaled.
local function defineLinear(class)
  function class.__mul(a, b)
    if type(a) == "number" then a, b = b, a end
    return class.Scaled(a, b)
  end
  function class.__div(a, s) return class.Scaled(a, 1 / s) end
  function class.__unm(a) return class.Scaled(a, -1) end
  function class.Lerp(a, b, t) return a + class.Scaled(b - a, math.max(0, math.min(t, 1))) end
end

local function defineVector(class, name, fields, constants)
  local Dot = class.Dot
  local function magnitude(v) return sqrt(Dot(v, v)) end
  local function normalized(v)
    local length = magnitude(v)
    return class.Scaled(v, length > 1e-5 and 1 / length or 0)
  end
  class.Magnitude, class.Normalize = magnitude, normalized
  function class.Distance(a, b) return magnitude(a - b) end
  function class.Angle(a, b)
    return math.deg(math.acos(math.max(-1, math.min(Dot(normalized(a), normalized(b)), 1))))
  end
  defineLinear(class)
  define(class, name, fields,
    { magnitude = magnitude, normalized = normalized, sqrMagnitude = function(v) return Dot(v, v) end }, constants)
end

local function vector2(x, y) return setmetatable({ x = x or 0, y = y or 0 }, Vector2) end
Vector2.New = vector2
function Vector2.__add(a, b) return vector2(a.x + b.x, a.y + b.y) end
function Vector2.__sub(a, b) return vector2(a.x - b.x, a.y - b.y) end
function Vector2.Scaled(a, s) return vector2(a.x * s, a.y * s) end
function Vector2.Dot(a, b) return a.x * b.x + a.y * b.y end
defineVector(Vector2, "Vector2", { "x", "y" },
  { zero = {}, one = { 1, 1 }, right = { 1, 0 }, left = { -1, 0 }, up = { 0, 1 }, down = { 0, -1 } })

local function vector3(x, y, z) return setmetatable({ x = x or 0, y = y or 0, z = z or 0 }, Vector3) end
Vector3.New = vector3
function Vector3.__add(a, b) return vector3(a.x + b.x, a.y + b.y, a.z + b.z) end
function Vector3.__sub(a, b) return vector3(a.x - b.x, a.y - b.y, a.z - b.z) end
function Vector3.Scaled(a, s) return vector3(a.x * s, a.y * s, a.z * s) end
function Vector3.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z end
function Vector3.Cross(a, b) return vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x) end
defineVector(Vector3, "Vector3", { "x", "y", "z" }, {
  zero = {}, one = { 1, 1, 1 }, right = { 1, 0, 0 }, left = { -1, 0, 0 }, up = { 0, 1, 0 }, down = { 0, -1, 0 },
  forward = { 0, 0, 1 }, back = { 0, 0, -1 },
})

local function vector4(x, y, z, w) return setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 0 }, Vector4) end
Vector4.New = vector4
function Vector4.__add(a, b) return vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w) end
function Vector4.__sub(a, b) return vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w) end
function Vector4.Scaled(a, s) return vector4(a.x * s, a.y * s, a.z * s, a.w * s) end
function Vector4.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end
defineVector(Vector4, "Vector4", { "x", "y", "z", "w" }, { zero = {}, one = { 1, 1, 1, 1 } })

local function quaternion(x, y, z, w)
  return setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 1 }, Quaternion)
end
Quaternion.New = quaternion
Quaternion.AngleAxis, Quaternion.LookRotation = Rotations.AngleAxis, Rotations.LookRotation
Quaternion.FromToRotation, Quaternion.Slerp = Rotations.FromToRotation, Rotations.Slerp
function Quaternion.Euler(x, y, z) return Rotations.FromEuler(type(x) == "table" and x or vector3(x, y, z)) end
function Quaternion.Inverse(q) return quaternion(-q.x, -q.y, -q.z, q.w) end
function Quaternion.Angle(a, b) return math.deg(2 * math.acos(math.min(math.abs(Vector4.Dot(a, b)), 1))) end
-- Times a quaternion, which is applied first; or times a Vector3, which it turns.
function Quaternion.__mul(a, b)
  if getmetatable(b) ~= Quaternion then
    local t = Vector3.Cross(a, b) * 2
    return t * a.w + b + Vector3.Cross(a, t)
  end
  return quaternion(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
    a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z)
end
define(Quaternion, "Quaternion", { "x", "y", "z", "w" }, { eulerAngles = Rotations.ToEuler }, { identity = {} })

local function color(r, g, b, a) return setmetatable({ r = r or 0, g = g or 0, b = b or 0, a = a or 1 }, Color) end
Color.New = color
function Color.__add(p, q) return color(p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a) end
function Color.__sub(p, q) return color(p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a) end
function Color.Scaled(p, s)
  if type(s) == "number" then return color(p.r * s, p.g * s, p.b * s, p.a * s) end
  return color(p.r * s.r, p.g * s.g, p.b * s.b, p.a * s.a)
end
defineLinear(Color)
define(Color, "Color", { "r", "g", "b", "a" }, {}, {
  white = { 1, 1, 1 }, black = {}, gray = { 0.5, 0.5, 0.5 }, clear = { 0, 0, 0, 0 }, red = { 1, 0, 0 },
  green = { 0, 1, 0 }, blue = { 0, 0, 1 }, yellow = { 1, 1, 0 },
})

function Rect.New(x, y, width, height)
  return setmetatable({ x = x or 0, y = y or 0, width = width or 0, height = height or 0 }, Rect)
end
function Rect.Contains(r, p) return p.x >= r.x and p.y >= r.y and p.x < r.x + r.width and p.y < r.y + r.height end
define(Rect, "Rect", { "x", "y", "width", "height" }, {
  size = function(r) return vector2(r.width, r.height) end,
  center = function(r) return vector2(r.x + r.width / 2, r.y + r.height / 2) end,
}, {})
