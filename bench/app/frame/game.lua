-- The frame benchmark's game: ten rounds of the sample hole, each frame timed from one UpdateBeat to the next.
-- At the end it prints a line for each frame: its phase ("aim", "flight" or "other"), then its real time and the
-- processor time of the whole process, in microseconds.
local Start, Hole, Hud, Throws = require "start", require "hole", require "hud", require "throws"
local Time = Engine.Time
local kRounds = 10

-- A throw flies from when it is computed for real, not for the aim line, until its flight time has passed.
local landing = -math.huge
local compute = Throws.Compute
function Throws.Compute(kind, from, aim, wind, preview)
  local flight = compute(kind, from, aim, wind, preview)
  if not preview then landing = Time.time + flight:GetTime() end
  return flight
end

local function PhaseNow()
  return Time.time < landing and "flight" or Hud.controls.activeInHierarchy and "aim" or "other"
end

function Main()
  Start.Run(function()
    Start.OpenHole()
    Engine.Random.Seed(1) -- the winds of the sample's own run without a display
    -- Kept as numbers while the frames run, so that the timing itself makes no garbage to speak of.
    local phases, reals, processors = {}, {}, {}
    UpdateBeat:Add(function()
      local n = #reals + 1
      reals[n], processors[n], phases[n] = Time.realTime, os.clock(), PhaseNow()
    end)
    for round = 1, kRounds do Hole.Play(round == kRounds) end
    local lines = {}
    for i = 2, #reals do
      lines[i - 1] = ("%s %.1f %.1f"):format(phases[i - 1], (reals[i] - reals[i - 1]) * 1e6,
        (processors[i] - processors[i - 1]) * 1e6)
    end
    print(table.concat(lines, "\n"))
    Engine.Application.Quit(0)
  end)
end
