return { "game" }
