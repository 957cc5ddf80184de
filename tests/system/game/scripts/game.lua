-- The packaged game. A hop replaces this file by one that plays the match.
function Main()
  print("packaged", SystemInfoHelper.getVersionCode())
  Engine.Application.Quit(0)
end
