-- What scripts do over time: the beats of every frame, and tasks.
local Task, Try, traceback, yield = Engine.Task, Logger.Try, debug.traceback, coroutine.yield

local Beat = {}
Beat.__index = Beat

-- Adding and removing make a new list, so a listener may do either while the beat is raised.
function Beat:Add(listener, owner)
  if type(listener) ~= "function" then error("a listener must be a function", 2) end
  local listeners = { unpack(self.listeners) }
  listeners[#listeners + 1] = { call = listener, owner = owner }
  self.listeners = listeners
end

-- With no listener given, removes them all.
function Beat:Remove(listener, owner)
  local kept = {}
  for _, entry in ipairs(self.listeners) do
    entry.removed = listener == nil or entry.call == listener and entry.owner == owner
    if not entry.removed then kept[#kept + 1] = entry end
  end
  self.listeners = kept
end

-- A listener that fails is logged, and the others still run.
function Beat:Raise(step)
  for _, entry in ipairs(self.listeners) do
    if not entry.removed then
      if entry.owner == nil then Try(entry.call, step) else Try(entry.call, entry.owner, step) end
    end
  end
end

UpdateBeat = setmetatable({ listeners = {} }, Beat)
LateUpdateBeat = setmetatable({ listeners = {} }, Beat)
FixedUpdateBeat = setmetatable({ listeners = {} }, Beat)

-- Runs `work(...)` up to its first wait, and from then on with the frames. `work` can be a task of the host's too.
function Task.Start(work, ...)
  if type(work) ~= "function" then return Task.Run(work) end
  local arguments, count = { ... }, select("#", ...)
  local thread = coroutine.create(function() return work(unpack(arguments, 1, count)) end)
  return Task.Run(function()
    local ok, kind, seconds = coroutine.resume(thread)
    if not ok then error(traceback(thread, tostring(kind)), 0) end
    if coroutine.status(thread) ~= "dead" then return tostring(kind), tonumber(seconds) or 0 end
  end)
end

function Task.NextFrame() yield("next frame") end
function Task.EndOfFrame() yield("end of frame") end
function Task.Wait(seconds) yield("seconds", seconds) end
function Task.WaitReal(seconds) yield("real seconds", seconds) end

-- Waits until a function returns true, or until something with an `isDone`, such as another task, is done.
function Task.WaitUntil(condition)
  local isFunction = type(condition) == "function"
  while not (isFunction and condition() or not isFunction and condition.isDone) do yield("next frame") end
end
