-- Small pictures drawn pixel by pixel when the game starts: no image files are needed.
-- Each shape is a function from a point (x and y from -1 to 1) to coverage, smoothed over about one pixel.
local Art = {}

-- `coverage(u, v, pixel)` gives the alpha and, optionally, a shade by which `color` is darkened there.
local function Paint(size, coverage, color)
  local texture, pixel = Engine.Texture.New(size, size), 2 / size
  color = color or Color.New(1, 1, 1)
  for y = 0, size - 1 do
    for x = 0, size - 1 do
      local alpha, shade = coverage((x + 0.5) * pixel - 1, (y + 0.5) * pixel - 1, pixel)
      shade = shade or 1
      texture:SetPixel(x, y, Color.New(color.r * shade, color.g * shade, color.b * shade, alpha))
    end
  end
  return texture
end

-- 1 inside, 0 outside, for a signed distance in units of the picture.
local function Edge(distance, pixel) return math.max(0, math.min(1, 0.5 - distance / pixel)) end

local function Disc(u, v, pixel) return Edge(math.sqrt(u * u + v * v) - 0.98, pixel) end

-- A round sprite whose middle stretches, for panels and buttons of any size.
function Art.Rounded()
  local sprite = Engine.Sprite.New(Paint(64, Disc))
  sprite.border = Vector4.New(31, 31, 31, 31)
  return sprite
end

function Art.Round() return Engine.Sprite.New(Paint(64, Disc)) end

-- An arrow that points up (+y), as the wind and the basket marker use it.
function Art.Arrow()
  return Engine.Sprite.New(Paint(64, function(u, v, pixel)
    local head = math.max(0.05 - v, (math.abs(u) - (0.95 - v) * 0.75) * 0.8)
    local shaft = math.max(math.abs(u) - 0.2, -0.9 - v, v - 0.1)
    return Edge(math.min(head, shaft), pixel)
  end))
end

-- A coin with a rim and a star, for the reward flight.
function Art.Coin()
  return Engine.Sprite.New(Paint(64, function(u, v, pixel)
    local r = math.sqrt(u * u + v * v)
    local angle = math.atan2(v, u) + math.pi / 2
    local star = 0.32 + 0.18 * math.cos(5 * angle)
    return Edge(r - 0.96, pixel), (r > 0.78 or r < star) and 1 or 0.82
  end, Color.New(1, 0.82, 0.2)))
end

-- The basket seen from the side: a band, chains narrowing to a tray, and the pole.
function Art.Basket()
  return Engine.Sprite.New(Paint(64, function(u, v, pixel)
    local band = math.max(math.abs(u) - 0.6, math.abs(v - 0.55) - 0.08)
    local chains = math.max(math.abs(u) - (0.5 - 0.25 * (0.45 - v)), v - 0.47, -v - 0.05)
    local tray = math.max(math.abs(u) - 0.55, math.abs(v + 0.2) - 0.15)
    local pole = math.max(math.abs(u) - 0.07, math.abs(v + 0.1) - 0.8)
    return Edge(math.min(band, chains, tray, pole), pixel)
  end))
end

return Art
