return {
  EnterGame = function() print("viewer") end,
}
