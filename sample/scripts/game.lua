-- The sample game: downloads the hole (stage 1), opens it, and plays it again and again.
-- Without a display it plays two rounds by itself and quits, which is how it is tested.
local Start, Hole = require "start", require "hole"

local function PlayTheHole()
  Start.OpenHole()
  -- Played by itself, it plays twice, to see that Play again starts afresh; and with the same winds every time,
  -- so that such a run can be repeated exactly.
  local headless, round = Engine.Application.headless, 0
  if headless then Engine.Random.Seed(1) end
  repeat
    round = round + 1
    Hole.Play(headless and round == 2)
  until headless and round == 2
  Engine.Task.Wait(0.5) -- so that the last picture shows the result
  Engine.Application.Quit(0)
end

function Main()
  print(("The sample hole, content %s"):format(SystemInfoHelper.getVersionCode()))
  Start.Run(PlayTheHole)
end
