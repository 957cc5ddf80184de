-- What the benchmarks' own games share: the sample's way of opening its hole, and of ending on a failure.
local Task = Engine.Task
local Course, Hole = require "course", require "hole"
local Sample = {}

-- Waits for the first call of the callback that `start` is given, and returns what that call got.
local function Await(start)
  local answer
  start(function(...) answer = answer or { ... } end)
  Task.WaitUntil(function() return answer end)
  return unpack(answer)
end

-- Downloads stage 1 unless it is kept already, opens the hole, and takes the start-up panel away. The winds are
-- those of the sample's own run without a display.
function Sample.OpenHole()
  local stages = SceneHotfixManager.Instance
  if Await(function(done) stages:Check(1, done) end) == SceneHotfixState.NeedDownload then
    local state = Await(function(done) stages:StartDownload(1, done) end)
    assert(state == SceneHotfixState.DownloadOver, "stage 1 could not be downloaded")
  end
  Await(function(done)
    SceneLoadManager.OnLevelWasLoaded = done
    SceneLoadManager.LoadSceneAsync("Hole", 1)
  end)
  Hole.Prepare(Course.Build())
  UICheckHotfix.Instance:OnDetroy()
  Engine.Random.Seed(1)
end

-- Runs `play` as a task; a failure ends the game with status 1 and the traceback in the log.
function Sample.Run(play)
  Task.Start(function()
    local ok, failure = xpcall(play, debug.traceback)
    if not ok then
      Logger.LogError(failure)
      Engine.Application.Quit(1)
    end
  end)
end

return Sample
