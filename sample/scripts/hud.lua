-- What the player sees over the course: the stroke count, the wind, the four throws and the Throw button, the
-- basket marker, and the panel at the end of a hole. It lives on the layers of the UI system's 2D canvas.
local E, V2, V3 = Engine, Vector2.New, Vector3.New
local Art = require "art"
local Hud = {}

local ink, paper = Color.New(0.08, 0.1, 0.14), Color.New(1, 1, 1, 0.88)
local accent, calm = Color.New(1, 0.55, 0.12), Color.New(0.95, 0.97, 1, 0.9)
local rounded, round, arrow, coin

-- A child placed against a point of its parent: `anchor` and `pivot` are fractions, (0, 0) the lower left.
local function Part(parent, name, anchor, pivot, position, size)
  local object = E.SceneObject.New(name, parent.transform)
  object.layer = parent.layer
  local rect = object.transform
  rect.anchorMin, rect.anchorMax, rect.pivot = anchor, anchor, pivot or anchor
  rect.anchoredPosition, rect.sizeDelta = position or V2(0, 0), size or V2(100, 100)
  return object
end

-- A part that covers its whole parent.
local function Fill(parent, name)
  local object = Part(parent, name, V2(0, 0))
  object.transform.anchorMax, object.transform.sizeDelta = V2(1, 1), V2(0, 0)
  return object
end

local function Picture(object, sprite, color)
  local image = object:AddComponent(E.Image)
  image.sprite, image.color = sprite, color or Color.New(1, 1, 1)
  image.imageType = sprite == rounded and E.ImageType.Sliced or E.ImageType.Simple
  return image
end

local function Label(parent, words, size, color, alignment)
  local text = Fill(parent, "label"):AddComponent(E.Text)
  text.text, text.fontSize, text.color = words, size, color or ink
  text.alignment, text.raycastTarget = alignment or E.TextAnchor.MiddleCenter, false
  return text
end

-- A rounded button with a caption; `onClick` gets no arguments.
local function Button(parent, name, words, anchor, position, size, onClick)
  local object = Part(parent, name, anchor, V2(0.5, 0.5), position, size)
  local image = Picture(object, rounded, calm)
  local caption = Label(object, words, 30)
  UIEventManager.Get(object):onClick(function() onClick() end)
  return { object = object, image = image, caption = caption }
end

function Hud.Build(kinds, onKind, onThrow)
  rounded, round, arrow, coin = Art.Rounded(), Art.Round(), Art.Arrow(), Art.Coin()
  local layers = E.SceneObject.Find("UISystem/2DCanvas")
  local bottom, normal = layers.transform:Find("LayerBottom").sceneObject, layers.transform:Find("LayerNormal").sceneObject
  Hud.layer = normal

  -- Drags that start on the course, not on a button, aim the throw.
  Hud.pad = Fill(bottom, "aim pad")
  Picture(Hud.pad, nil, Color.New(1, 1, 1, 0))

  local card = Part(normal, "score", V2(0, 1), V2(0, 1), V2(24, -40), V2(230, 120))
  Picture(card, rounded, paper)
  Label(Part(card, "hole", V2(0.5, 1), V2(0.5, 1), V2(0, -10), V2(210, 36)), "Hole 1 · Par 3", 24)
  Hud.stroke = Label(Part(card, "strokes", V2(0.5, 0), V2(0.5, 0), V2(0, 12), V2(210, 64)), "", 40)

  local wind = Part(normal, "wind", V2(1, 1), V2(1, 1), V2(-24, -40), V2(200, 120))
  Picture(wind, rounded, paper)
  Label(Part(wind, "title", V2(0.5, 1), V2(0.5, 1), V2(0, -10), V2(180, 36)), "Wind", 24)
  Hud.windArrow = Part(wind, "arrow", V2(0, 0), V2(0.5, 0.5), V2(50, 44), V2(50, 50))
  Picture(Hud.windArrow, arrow, Color.New(0.15, 0.45, 0.85))
  Hud.windText = Label(Part(wind, "speed", V2(1, 0), V2(1, 0), V2(-16, 12), V2(120, 64)), "", 30,
    nil, E.TextAnchor.MiddleRight)

  -- The four throws along the bottom, and the Throw button above them.
  Hud.controls = Part(normal, "controls", V2(0.5, 0), V2(0.5, 0), V2(0, 30), V2(680, 260))
  Hud.kinds = {}
  for i, kind in ipairs(kinds) do
    Hud.kinds[i] = Button(Hud.controls, kind.name, kind.name, V2(0.5, 0), V2(-255 + 170 * (i - 1), 45), V2(158, 80),
      function() onKind(i) end)
  end
  Hud.throw = Button(Hud.controls, "throw", "THROW", V2(0.5, 0), V2(0, 170), V2(300, 100), onThrow)
  Hud.throw.image.color, Hud.throw.caption.fontSize = accent, 40
  Hud.throw.caption.color = Color.New(1, 1, 1)
  Hud.hint = Label(Part(normal, "hint", V2(0.5, 1), V2(0.5, 1), V2(0, -190), V2(640, 50)),
    "Drag on the course to aim", 28, Color.New(1, 1, 1))
  local shade = Hud.hint.sceneObject:AddComponent(BetterOutline)
  shade.effectColor, shade.effectDistance = Color.New(0, 0, 0, 0.45), V2(1.5, -1.5)

  -- The basket marker: it stands over the basket, or at the edge with its arrow pointing to it.
  Hud.marker = Part(normal, "basket marker", V2(0.5, 0.5), V2(0.5, 0.5), V2(0, 0), V2(68, 68))
  Picture(Hud.marker, round, Color.New(1, 1, 1, 0.85)).raycastTarget = false
  Picture(Part(Hud.marker, "icon", V2(0.5, 0.5), V2(0.5, 0.5), V2(0, 0), V2(48, 48)), Art.Basket(), ink)
    .raycastTarget = false
  Hud.pointer = Part(Hud.marker, "arrow", V2(0.5, 0.5), V2(0.5, 0.5), V2(0, 0), V2(124, 124))
  Picture(Part(Hud.pointer, "tip", V2(1, 0.5), V2(0.5, 0.5), V2(-10, 0), V2(36, 36)), arrow, accent)
    .transform.localEulerAngles = V3(0, 0, -90)
  return Hud
end

function Hud.SetStroke(stroke) Hud.stroke.text = "Stroke " .. stroke end

function Hud.SelectKind(index)
  for i, button in ipairs(Hud.kinds) do
    button.image.color = i == index and Color.New(0.2, 0.5, 0.9) or calm
    button.caption.color = i == index and Color.New(1, 1, 1) or ink
  end
end

function Hud.ShowControls(shown)
  Hud.controls:SetActive(shown)
  Hud.hint.sceneObject:SetActive(shown)
end

-- The arrow turns with the camera, so that "up" is always the way the camera looks.
function Hud.SetWind(wind, camera)
  local forward = camera.transform.forward
  local heading = math.deg(math.atan2(forward.x, forward.z)) - math.deg(math.atan2(wind.x, wind.y))
  Hud.windArrow.transform.localEulerAngles = V3(0, 0, heading)
  Hud.windText.text = ("%.1f m/s"):format(math.sqrt(wind.x ^ 2 + wind.y ^ 2))
end

function Hud.UpdateMarker(camera, basket)
  local size = Hud.layer.transform.rect
  CameraMathUtils.UpdateBasketIconState(camera, basket + V3(0, 4, 0), size.width, size.height, 100,
    Hud.marker.transform, Hud.pointer.transform)
end

-- Coins fly from the basket marker to the stroke count, then the result and a Play again button show.
function Hud.Celebrate(strokes, par, onAgain)
  local flight = Part(Hud.layer, "reward", V2(0.5, 0.5))
  for i = 1, 12 do Picture(Part(flight, "coin", V2(0.5, 0.5), V2(0.5, 0.5), V2(0, 0), V2(1, 1)), coin).raycastTarget = false end
  local move = flight:AddComponent(NewParticleMove)
  move.count, move.startLifetime = 12, 1.6

  local panel = Part(Hud.layer, "result", V2(0.5, 1), V2(0.5, 1), V2(0, -200), V2(520, 330))
  Picture(panel, rounded, paper)
  local names = { [-2] = "Eagle!", [-1] = "Birdie!", [0] = "Par", [1] = "Bogey" }
  Label(Part(panel, "title", V2(0.5, 1), V2(0.5, 1), V2(0, -30), V2(480, 70)),
    strokes == 1 and "Ace!" or names[strokes - par] or "In the basket", 56)
  Label(Part(panel, "detail", V2(0.5, 1), V2(0.5, 1), V2(0, -105), V2(480, 50)),
    ("Holed out in %d %s"):format(strokes, strokes == 1 and "throw" or "throws"), 30)
  local again = Button(panel, "again", "Play again", V2(0.5, 0), V2(0, 75), V2(300, 90), function()
    E.Object.Destroy(panel)
    onAgain()
  end)
  again.image.color, again.caption.color = accent, Color.New(1, 1, 1)
  panel:SetActive(false)
  Hud.again = again.object

  move:Play(Hud.marker.transform.position, Hud.stroke.transform.position, function() panel:SetActive(true) end)
  return panel
end

return Hud
