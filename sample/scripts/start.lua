-- Opening the hole and running a game's steps: what the sample's Main shares with any game built on the hole.
local Task = Engine.Task
local Course, Hole = require "course", require "hole"
local Start = {}

-- Waits for the first call of the callback that `start` is given, and returns what that call got.
function Start.Await(start)
  local answer
  start(function(...) answer = answer or { ... } end)
  Task.WaitUntil(function() return answer end)
  return unpack(answer)
end

-- A stage's content is downloaded once from the content root, then kept in the data folder.
function Start.OpenStage(stage, scene)
  local stages = SceneHotfixManager.Instance
  if Start.Await(function(done) stages:Check(stage, done) end) == SceneHotfixState.NeedDownload then
    local state = Start.Await(function(done) stages:StartDownload(stage, done) end)
    assert(state == SceneHotfixState.DownloadOver, "stage " .. stage .. " could not be downloaded")
    print(("Downloaded stage %d"):format(stage))
  end
  Start.Await(function(done)
    SceneLoadManager.OnLevelWasLoaded = done
    SceneLoadManager.LoadSceneAsync(scene, stage)
  end)
end

-- Opens stage 1's hole and builds its course. The start-up panel has covered the screen since launch; the hole is
-- ready beneath it now, so the panel goes.
function Start.OpenHole()
  Start.OpenStage(1, "Hole")
  Hole.Prepare(Course.Build())
  UICheckHotfix.Instance:OnDetroy()
end

-- Runs `play` as a task. A failure ends the game with status 1 and the traceback in the log, rather than leaving it
-- waiting.
function Start.Run(play)
  Task.Start(function()
    local ok, failure = xpcall(play, debug.traceback)
    if not ok then
      Logger.LogError(failure)
      Engine.Application.Quit(1)
    end
  end)
end

return Start
