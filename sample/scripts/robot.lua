-- Plays in place of a person when there is no display, through the same input a finger gives: it taps one of the
-- four throws, drags the aim point onto its target and taps THROW. Nothing here is needed to play by hand.
local Input, Task, V2 = Engine.Input, Engine.Task, Vector2.New
local Hud = require "hud"
local Robot = {}

local function OnScreen(point) return V2(point.x, point.y) end

-- Where a button of the 2D canvas shows on the screen.
local function ScreenPointOf(object)
  local ui = Engine.SceneObject.Find("UISystem/UICamera"):GetComponent(Engine.Camera)
  return OnScreen(ui:WorldToScreenPoint(object.transform.position))
end

local function Tap(object)
  Input.Click(ScreenPointOf(object))
  Task.Wait(0.2)
end

-- From close by a putt, from the middle distance a throw; from far away a throw, a roller and a skip in turn, so
-- that each kind gets played. All are aimed at the basket itself.
local farKinds, farThrows = { 1, 3, 4 }, 0
function Robot.Aim(state, course)
  Task.Wait(1) -- as a person would, while the camera settles behind the disc
  local distance = Vector3.Distance(Vector3.New(state.lie.x, 0, state.lie.z), Vector3.New(course.basket.x, 0, course.basket.z))
  local kind = distance < 16 and 2 or 1
  if distance > 50 then kind, farThrows = farKinds[farThrows % #farKinds + 1], farThrows + 1 end
  Tap(Hud.kinds[kind].object)

  local camera = Engine.Camera.main
  local from = OnScreen(camera:WorldToScreenPoint(state.aim))
  local to = OnScreen(camera:WorldToScreenPoint(course.basket))
  Input.PressPointer(from)
  for step = 1, 10 do
    Task.NextFrame()
    Input.MovePointer(Vector2.Lerp(from, to, step / 10))
  end
  Task.NextFrame()
  Input.ReleasePointer(to)
  Task.Wait(0.5)
  Tap(Hud.throw.object)
end

-- After the coins have flown, asks for another round.
function Robot.PlayAgain()
  Task.WaitUntil(function() return Hud.again and Hud.again.activeInHierarchy end)
  Task.Wait(0.5)
  Tap(Hud.again)
end

return Robot
