-- The soak's game: ten rounds of the sample hole to each run of the scripts. After the tenth it prints
-- "checkpoint", the count of GL objects and the KiB that Lua holds, and waits for a line on standard input:
-- "restart" restarts the scripts as a content update would, anything else ends the game.
local Start, Hole = require "start", require "hole"
local kRounds = 10
-- A headless run rasterises a frame only for a picture. One every two seconds of play makes and uses the GL
-- objects of all that shows: the course, the aim line and mark, the disc's shadow, the reward flight, the panels.
local kDrawEvery = 120

-- Leaves only what is alive, as a game would after a course: the collector runs, a picture is drawn (which frees
-- the GL objects of what is gone), unused assets are unloaded and the heap's free pages go back to the system.
local function Settle()
  collectgarbage()
  Engine.Graphics.Screenshot()
  collectgarbage()
  MemorryControl.clean()
end

function Main()
  Start.Run(function()
    Start.OpenHole()
    Engine.Random.Seed(1) -- the winds of the sample's own run without a display
    local frames = 0
    UpdateBeat:Add(function()
      frames = frames + 1
      if frames % kDrawEvery == 0 then Engine.Graphics.Screenshot() end
    end)
    for round = 1, kRounds do Hole.Play(round == kRounds) end
    Settle()
    print(("checkpoint %d %d"):format(Engine.Graphics.glObjectCount, collectgarbage("count")))
    if io.read("*l") == "restart" then Utils.ForceHotUpdate() else Engine.Application.Quit(0) end
  end)
end
