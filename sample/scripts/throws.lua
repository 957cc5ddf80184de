-- The four throws, with neutral tuning. Each computes a whole flight at once; the game then plays it back.
-- The long rows of numbers are the simulation's tuning (docs/physics.md says what each one means).
local Throws = {}

local version = "2.11.1"
local fade = 30 -- the sign is the side to which the disc falls off at the end

-- Each kind: its name on the button, how far it can go, how high it leaves the hand, and how it is computed.
-- `preview` asks for the aim line only, which is cheaper and never counts as a stroke.
Throws.kinds = {
  {
    name = "Throw", reach = 110, release = 1.3,
    compute = function(shots, from, aim, wind, preview)
      shots:AirNormal(from, aim, wind, fade, 0, 0, 0, 0, 50, 1, 200, 1, 1, 1, 1, 1, 10, 1, 1, 1, 0.125, 1, 1, 0.2, 2,
        false, false, preview, version, 3, 3, 3, 1, 0)
    end,
  },
  {
    name = "Putt", reach = 18, release = 1.1,
    compute = function(shots, from, aim, wind, preview)
      shots:AirPush(from, aim, wind, 0, 1, 0, 0, 50, 1, 200, 1, 1, 1, 1, 10, 1, 1, 0.125, 1, 0.2, 2, preview, version)
    end,
  },
  {
    name = "Roller", reach = 90, release = 1.0,
    compute = function(shots, from, aim, wind, preview)
      shots:AirRoller(from, aim, wind, 0, fade, 0.8, false, 0, 1, 200, 1, 1, 1, 1, 10, 1, 1, 1, 0.125, 1, 1, 0.2, 2,
        false, preview, version, 3, 3, 3, 1, 0)
    end,
  },
  {
    name = "Skip", reach = 90, release = 1.0,
    compute = function(shots, from, aim, wind, preview)
      shots:AirSkip(from, aim, wind, 0, fade, 0.8, false, 0, 1, 200, 1, 1, 1, 1, 10, 1, 1, 1, 0.125, 1, 1, 0.2, 2,
        false, preview, version, 3, 3, 3, 1, 0)
    end,
  },
}

local shots
local function Shots()
  if not shots then
    shots = PhyDataManager.New()
    shots:Init()
  end
  return shots
end

-- Keeps the aim point within the kind's reach of the lie.
function Throws.Clamp(kind, lie, aim)
  local away = Vector3.New(aim.x - lie.x, 0, aim.z - lie.z)
  local distance = away.magnitude
  if distance <= kind.reach then return aim, distance end
  return lie + away * (kind.reach / distance), kind.reach
end

-- Computes a throw from the disc's lie (on the ground) to the aim point. Returns the facade that holds the flight:
-- shots:GetPos(fraction), shots:GetTime(), shots:GetPosArr() and the rest.
function Throws.Compute(kind, lie, aim, wind, preview)
  local from = lie + Vector3.New(0, kind.release, 0)
  local flight = Shots()
  kind.compute(flight, from, aim, wind, preview or false)
  return flight
end

-- Where the aim line ends: the first time the disc touches anything.
function Throws.FirstContact(flight)
  local hits = flight:GetLineHitTimeArr()
  return hits[1] and hits[1] / flight:GetTime() or 1
end

return Throws
