-- Downloads a stage, throws, and has two servers send the throw back to be computed again.
local cjson, Task = require "cjson", Engine.Task
local Match = {}

-- Waits for the first call of the callback that `start` gets, and returns its arguments.
local function await(start)
  local answer
  start(function(...) answer = answer or { ... } end)
  Task.WaitUntil(function() return answer end)
  return unpack(answer)
end

local function openStage()
  local stages = SceneHotfixManager.Instance
  if await(function(done) stages:Check(1, done) end) == SceneHotfixState.NeedDownload then
    assert(await(function(done) stages:StartDownload(1, done) end) == SceneHotfixState.DownloadOver)
    print("downloaded")
  end
  await(function(done)
    SceneLoadManager.OnLevelWasLoaded = done
    SceneLoadManager.LoadSceneAsync("Range", 1)
  end)
end

local function samplesOf(throw)
  local shots = PhyDataManager.New()
  shots:Init()
  PhyDataManager.UpdateTargetPos(Vector3.New(500, 0, 500))
  shots:AirNormal(Vector3.New(0, 3.33, 0), Vector3.New(throw.x, 0, throw.z), Vector2.New(throw.wind, 0), throw.fade, 0, 0,
    0, 0, 50, 1, 200, 1, 1, 1, 1, 1, 10, 1, 1, 1, 0.125, 1, 1, 0.2, 2, false, false, false, "2.11.1", 3, 3, 3, 1, 0)
  local text = {}
  for i, p in ipairs((shots:GetPosArr())) do text[i] = ("%a %a %a"):format(p.x, p.y, p.z) end
  assert(#text > 50)
  return table.concat(text, "\n")
end

-- Sends the throw over a link made by `connect` and waits for the server to send it back. A TCP link
-- says when it is connected; a KCP link has no handshake, so the message goes out at once.
local function echo(connect, id, throw, handshake)
  Qorin.Networking.ProtocolFactory.Instance:AddLuaProto(id, [[{"Table": [{"Name": "ID"}, {"Name": "x", "Type": 13},
    {"Name": "z", "Type": 13}, {"Name": "wind", "Type": 13}, {"Name": "fade", "Type": 13}]}]])
  local link
  local send = function() link:SendLuaProto(id, cjson.encode(throw)) end
  local _, text = await(function(onMessage)
    link = connect(handshake and send or nil, onMessage, error)
    if not handshake then send() end
  end)
  return cjson.decode(text)
end

local function play()
  openStage()
  local throw = { x = 100 / 7, z = 1000 / 9, wind = math.pi, fade = 200 / 7 }
  local overTcp = echo(function(onConnect, onMessage, onLoss)
    return TcpClientHelper.CreateConnection("127.0.0.1", TCP_PORT, onConnect, onMessage, onLoss, nil, false)
  end, 1200, throw, true)
  local quiet = KwelKcpParams.New()
  quiet.NeedCSHeartBeat = false
  local overKcp = echo(function(onConnect, onMessage, onLoss)
    return KCPManager.CreateConnection("127.0.0.1", KCP_PORT, 7, onConnect, onMessage, onLoss, nil, quiet)
  end, 12000, throw, false).Data
  print("same", samplesOf(throw) == samplesOf(overTcp), samplesOf(throw) == samplesOf(overKcp))
end

function Match.Start()
  local starts = PlayerPrefsManager.GetInt("starts") + 1
  PlayerPrefsManager.SetInt("starts", starts)
  print("start " .. starts, SystemInfoHelper.getVersionCode())
  Task.Start(function()
    play()
    if starts == 1 then return Utils.ForceHotUpdate() end
    if starts == 2 then return Utils.ForceCleanCache() end
    for stroke = 1, 10 do LogHelper.LogFixLogOnBigQuery("Match", "stroke", "stroke " .. stroke) end
    Task.WaitUntil(function() return io.open("collected") end)
    Engine.Application.Quit(7)
  end)
end

return Match
