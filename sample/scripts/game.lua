function Main()
  local launches = PlayerPrefsManager.GetInt("launches") + 1
  PlayerPrefsManager.SetInt("launches", launches)
  print(("Launch %d of version %s, on %s"):format(launches, SystemInfoHelper.getVersionCode(),
    SystemInfoHelper.getOperatingSystem()))
  Engine.Application.Quit(0)
end
