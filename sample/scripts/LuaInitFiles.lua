-- The files to run when the game starts; the others are loaded by `require` as they are needed.
return { "game" }
