# What the options-and-goals path leaves in the save files: "Everyday Winner" claimed with its three portable
# small hourglasses, no other achievement claimed, and the coins of the quick level 1 with its high score and
# level 2 opened in the Valley. CMake reads the dump's true and false as ON and OFF.
dump(Achievements goals)
expect("${goals}" "Everyday Winner" 18 header)
expect("${goals}" ON 18 isCompleted)
expect("${goals}" OFF 17 isCompleted)
expect("${goals}" OFF 29 isCompleted)

dump(Painfo account)
expect("${account}" 3 portableSmallHourglassCount)
expect("${account}" 81 totalCoinCount)

dump(Levels map)
expect("${map}" 1350 0 levels 0 completionScore)
expect("${map}" ON 0 levels 1 isUnlocked)
