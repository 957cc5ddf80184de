-- What scripts do over time: the beats of every frame, and tasks.
--
-- Lines of three dashes document a function for the scripting reference: the first gives its signature as scripts
-- write it, the others say what it does. A block that begins "# Title" opens a section of the reference instead.
local Task, Try, traceback, yield, running = Engine.Task, Logger.Try, debug.traceback, coroutine.yield, coroutine.running

--- # UpdateBeat, LateUpdateBeat, FixedUpdateBeat
--- The host raises `FixedUpdateBeat` once for each fixed step of 0.02 s of game time that is due (none, one or
--- more in a frame), then `UpdateBeat`, then runs the tasks, then raises `LateUpdateBeat`. The three beats have the
--- same members.
local Beat = {}
Beat.__index = Beat

-- Adding and removing make a new list, so a listener may do either while the beat is raised.

--- UpdateBeat:Add(listener[, owner])
--- Calls `listener(step)` every frame, or `listener(owner, step)` when an owner is given, from the next raise on.
--- `step` is the frame's game time in seconds. Adding the same listener twice calls it twice.
function Beat:Add(listener, owner)
  if type(listener) ~= "function" then error("a listener must be a function", 2) end
  local listeners = { unpack(self.listeners) }
  listeners[#listeners + 1] = { call = listener, owner = owner }
  self.listeners = listeners
end

--- UpdateBeat:Remove([listener[, owner]])
--- Removes every entry of this listener with this owner; with no listener, every listener. One that is removed while
--- the beat is raised is not called after that.
function Beat:Remove(listener, owner)
  local kept = {}
  for _, entry in ipairs(self.listeners) do
    entry.removed = listener == nil or entry.call == listener and entry.owner == owner
    if not entry.removed then kept[#kept + 1] = entry end
  end
  self.listeners = kept
end

--- UpdateBeat:Raise(step)
--- Calls the listeners in the order in which they were added. The host raises each beat itself; a listener that
--- fails is logged with its traceback, and the others still run.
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

--- # Engine.Task: starting and waiting
--- A task is a Lua function that runs over several frames. The waits work only inside a task, at any depth of
--- calls and within `pcall`; elsewhere they raise an error. `Engine.Task` below lists what the host adds: `Run`,
--- `isDone` and `Stop`.

--- Engine.Task.Start(work, ...) -> Task
--- Runs `work(...)` at once, up to its first wait, and from then on with the frames, until it returns. An error in
--- it ends the task and is logged with its traceback. `work` may also be a task that the host made (a `HostTask`).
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

-- Outside a task, a yield would leave the script's call altogether, past any pcall.
local function wait(kind, seconds)
  if not running() then error("Engine.Task waits work only inside a task", 3) end
  yield(kind, seconds)
end

--- Engine.Task.NextFrame()
--- Waits until the tasks' turn in the next frame, which comes after `UpdateBeat` and before `LateUpdateBeat`.
function Task.NextFrame() wait("next frame") end

--- Engine.Task.EndOfFrame()
--- Waits until this frame has been drawn.
function Task.EndOfFrame() wait("end of frame") end

--- Engine.Task.Wait(seconds)
--- Waits `seconds` of game time, which follows the time scale, and at least until the next frame.
function Task.Wait(seconds) wait("seconds", seconds) end

--- Engine.Task.WaitReal(seconds)
--- Waits `seconds` of real time, whatever the time scale, and at least until the next frame.
function Task.WaitReal(seconds) wait("real seconds", seconds) end

--- Engine.Task.WaitUntil(condition)
--- Waits until `condition()` returns a true value, asking once a frame, the first time at once; or, when
--- `condition` is an object with `isDone`, such as another task, until that is done.
function Task.WaitUntil(condition)
  local isFunction = type(condition) == "function"
  if not running() then error("Engine.Task waits work only inside a task", 2) end
  while not (isFunction and condition() or not isFunction and condition.isDone) do yield("next frame") end
end
