-- One round of the hole: aim, throw, follow the disc, and again from where it lies until it is in the basket.
local E, V, Find, Task, Helper = Engine, Vector3.New, Engine.SceneObject.Find, Engine.Task, VirtualCameraHelper
local Throws, Hud = require "throws", require "hud"
local Hole = {}

local course, camera, disc, shadow, mark, guide
local aimCam, chaseCam, greenCam, chaser, focus, watch
local state = {} -- of the round: kind, lie, aim, wind, strokes; and `thrown` once the Throw button is pressed

-- A ground material that fades with the distance from its centre, `alphaAt(d)` for d from 0 to 1.
local function Round(alphaAt, color)
  local material, texture = course.Paint("Course/TargetMark", color), E.Texture.New(64, 64)
  for x = 0, 63 do
    for y = 0, 63 do
      texture:SetPixel(x, y, Color.New(1, 1, 1, alphaAt(math.sqrt((x - 31.5) ^ 2 + (y - 31.5) ^ 2) / 32)))
    end
  end
  material.mainTexture = texture
  return material
end

local function Dress(object, material)
  object:GetComponent(E.Renderer).sharedMaterial = material
  object:SetActive(true)
  return material
end

local function Flat(v) return V(v.x, 0, v.z) end

local function AddCamera(name)
  local vcam = E.SceneObject.New(name):AddComponent(E.VirtualCamera)
  vcam.priority, vcam.fieldOfView = 0, 50
  Helper.AddColliderLayer(Helper.AddCollider(vcam), "terrain|trunk|leaf")
  return vcam
end

-- Three virtual cameras: behind the lie while aiming, after the disc in flight, and beside the basket for the end
-- of a throw that comes near it. The director on the real camera blends from one to the next.
local function BuildRig()
  focus, chaser, watch = E.SceneObject.New("focus").transform, E.SceneObject.New("chaser").transform,
    E.SceneObject.New("watch").transform
  aimCam = AddCamera("aim camera")
  aimCam.lookAt = focus
  local look = Helper.AddComposer(aimCam)
  look.screenPosition, look.damping = Vector2.New(0.5, 0.66), Vector2.New(0.4, 0.4)

  chaseCam = AddCamera("chase camera")
  chaseCam.follow, chaseCam.lookAt = chaser, watch
  local follow = Helper.AddTransposer(chaseCam)
  follow.offset, follow.space, follow.damping = V(0, 4, -12), E.OffsetSpace.Target, V(0.8, 1.2, 1)
  look = Helper.AddComposer(chaseCam)
  look.screenPosition, look.damping = Vector2.New(0.5, 0.45), Vector2.New(0.2, 0.2)

  greenCam = AddCamera("green camera")
  greenCam.lookAt = disc
  look = Helper.AddComposer(greenCam)
  look.screenPosition, look.damping = Vector2.New(0.5, 0.45), Vector2.New(0.5, 0.5)
end

local function Live(vcam)
  for _, other in ipairs { aimCam, chaseCam, greenCam } do other.priority = other == vcam and 10 or 0 end
end

function Hole.Prepare(built)
  course, camera = built, Find("camera"):GetComponent(E.Camera)
  disc, shadow, mark, guide = course.Piece("disc").transform, course.Piece("shadow"), course.Piece("mark"),
    course.Piece("guide")
  Dress(disc.sceneObject, course.Paint("Lit", Color.New(1, 0.2, 0.45)))
  disc.localScale = V(0.6, 0.09, 0.6)
  Dress(shadow, Round(function(d) return math.min(0.55, 2.5 * (1 - d)) end, Color.New(0, 0, 0))):SetFloat("_Lift", 0)
  Dress(guide, E.Material.New("Course/GuideLine"))
  Dress(mark, Round(function(d) return (d < 0.18 or d > 0.62 and d < 0.9) and 1 or 0 end, Color.New(1, 0.35, 0.15)))
  BuildRig()
  Hud.Build(Throws.kinds, function(i) Hole.Choose(i) end, function() state.thrown = true end)
  Hole.robot = E.Application.headless and require "robot"
  -- The marker and the wind arrow follow the camera in every frame.
  LateUpdateBeat:Add(function()
    Hud.UpdateMarker(camera, course.basket)
    if state.wind then Hud.SetWind(state.wind, camera) end
  end)
  -- Drags that begin on the pad under the buttons move the aim point; those that begin on a button do not.
  local drags = UIDragManager.Get(Hud.pad)
  drags:onBeginDrag(function(event) Hole.AimAt(event.position) end)
  drags:onDrag(function(event) Hole.AimAt(event.position) end)
end

-- Shows the aim line of a throw that is only computed, not made, and the mark where it is meant to land.
local function Preview()
  local flight = Throws.Compute(state.kind, state.lie, state.aim, state.wind, true)
  local points, reach = {}, Throws.FirstContact(flight)
  for i = 0, 48 do points[i + 1] = flight:GetPos(reach * i / 48) end
  guide:GetComponent(E.LineRenderer).positions = points
  local style = guide:GetComponent(GuideLineColorHelper)
  style:SetLineColorGradient(0, 0, 0.95)
  style:SetLineOutlineColor(0, 0)
  -- The mark grows with the distance, so that it shows as far away as the disc can go.
  local size = 0.15 + Vector3.Distance(state.lie, state.aim) / 250
  mark.transform.position, mark.transform.localScale = state.aim, V(size, size, size)
  -- The disc waits in the hand, where the line begins.
  disc.position = state.lie + V(0, state.kind.release, 0)
  mark:GetComponent(TargetMarkVerticesHelper):RefreshVertices(size, state.aim, V(-state.wind.x, 0, -state.wind.y))
  mark:GetComponent(TargetMarkVerticesHelper):SetImageAlpha(0, 0.9)
end

-- Picks one of the four throws; the aim point comes back within its reach.
function Hole.Choose(index)
  state.kind = Throws.kinds[index]
  Hud.SelectKind(index)
  state.aim = Throws.Clamp(state.kind, state.lie, state.aim or course.basket)
  Preview()
end

-- A drag over the course moves the aim point to the ground under the finger.
function Hole.AimAt(screenPoint)
  if not state.aiming then return end
  local ray = camera:ScreenPointToRay(screenPoint)
  local hit = E.Physics.RayCast(ray.origin, ray.direction, 400, E.Layers.Mask("terrain", "Water"))
  if hit then
    state.aim = Throws.Clamp(state.kind, state.lie, hit.point)
    Preview()
  end
end

-- Waits behind the lie until the Throw button is pressed.
local function AimFrom(lie)
  local toBasket = Flat(course.basket - lie)
  local ahead = toBasket.normalized
  focus.position = lie + ahead * math.min(toBasket.magnitude * 0.6, 40) + V(0, 1, 0)
  aimCam.transform.position = lie - ahead * 6 + V(0, 2.6, 0)
  Live(aimCam)
  disc.rotation, shadow.transform.position = Quaternion.New(0, 0, 0, 1), lie
  state.lie, state.aim, state.thrown, state.aiming = lie, course.basket, false, true
  Hole.Choose(toBasket.magnitude < Throws.kinds[2].reach and 2 or 1)
  mark:SetActive(true)
  guide:SetActive(true)
  Hud.ShowControls(true)
  if Hole.robot then Task.Start(Hole.robot.Aim, state, course) end
  Task.WaitUntil(function() return state.thrown end)
  state.aiming = false
  Hud.ShowControls(false)
  mark:SetActive(false)
  guide:SetActive(false)
end

-- Plays the flight back in real time. The chase camera rides behind it, turned the way the disc goes; near the
-- basket the green camera takes over.
local function Fly(flight, path)
  local duration, last = flight:GetTime(), path[#path]
  local heading = E.Rotations.LookRotation(Flat(last - state.lie).normalized)
  local nearBasket = Vector3.Distance(Flat(last), Flat(course.basket)) < 12
  local span = Vector3.Distance(Flat(last), Flat(state.lie))
  greenCam.transform.position = course.basket + heading * V(5, 3, -10)
  chaser.position, chaser.rotation = state.lie, heading
  if state.kind.name ~= "Putt" then Live(chaseCam) end
  local t = 0
  while t < duration do
    t = math.min(t + E.Time.deltaTime, duration)
    local position = flight:GetPos(t / duration)
    disc.position, disc.rotation = position, flight:GetRotation(t / duration)
    shadow.transform.position = position
    -- Halfway between the disc and the ground beneath it, so that the chase camera shows the disc and its shadow.
    watch.position = (position + course.OnGround(position.x, position.z)) * 0.5
    -- The chase camera keeps to the straight way from the lie to where the disc ends, which is clear of trees,
    -- and turns to look at the disc wherever its curve takes it.
    local along = Vector3.Lerp(state.lie, last, Vector3.Distance(Flat(position), Flat(state.lie)) / math.max(1, span))
    chaser.position = V(along.x, math.max(along.y, position.y * 0.6), along.z)
    course.grass:SetDiscPosAndRadius(position, 0.8)
    if nearBasket and duration - t < 2.5 then Live(greenCam) end
    Task.NextFrame()
  end
end

local function Describe(stroke, kind, from, to, holed, codes)
  local left = Vector3.Distance(Flat(to), Flat(course.basket))
  local result = holed and "in the basket" or codes[#codes] == 3 and "in the pond"
    or ("%.1f m from the basket"):format(left)
  print(("Stroke %d: %s of %.1f m, %s"):format(stroke, kind.name:lower(), Vector3.Distance(Flat(from), Flat(to)),
    result))
end

-- Plays the hole from the tee until the disc is in the basket, then celebrates and waits for Play again; or, for
-- the `last` round, only until the result shows.
function Hole.Play(last)
  state.strokes, state.wind = 0, Vector2.New(E.Random.Range(-3, 3), E.Random.Range(-3, 3))
  local lie = course.tee
  repeat
    state.strokes = state.strokes + 1
    Hud.SetStroke(state.strokes)
    AimFrom(lie)
    local flight = Throws.Compute(state.kind, state.lie, state.aim, state.wind)
    local path, holed = flight:GetPosArr(nil, nil)
    local codes = flight:GetHitLayerArr()
    Describe(state.strokes, state.kind, state.lie, path[#path], holed, codes)
    Fly(flight, path)
    -- From the pond the disc comes back to where it was thrown; elsewhere it is played where it lies.
    if codes[#codes] ~= 3 then lie = course.OnGround(path[#path].x, path[#path].z) end
    -- The robot stops rather than play on for ever, which would hang a test.
    if Hole.robot and state.strokes >= 12 and not holed then error("the robot missed the basket 12 times") end
  until holed
  print(("Holed out in %d (par %d)"):format(state.strokes, course.par))
  -- The flight ends where the disc meets the basket; let it drop into the tray.
  disc.rotation = Quaternion.New(0, 0, 0, 1)
  E.Tweens.Move(disc, course.basket + V(0, 0.72, 0), 0.3):SetEase(E.Ease.InQuad)
  local again = false
  Hud.Celebrate(state.strokes, course.par, function() again = true end)
  if Hole.robot and not last then Task.Start(Hole.robot.PlayAgain) end
  Task.WaitUntil(function() return again or last and Hud.again.activeInHierarchy end)
end

return Hole
