# What the economy loop leaves in the save files: the bought ball owned and active with its upgraded speed, the
# fruit bought in the shop still in the bag after level 1-2, and the speed level stored with the ball. The coins
# of the adverts are drawn at random, so only what they bought is checked.
# CMake reads the dump's 5.52 as a double and prints it with 17 digits.
dump(Painfo account)
expect("${account}" "Red Metallic Ball" activePlayerBall)
expect("${account}" "Red Metallic Ball" ownBallList 1)
expect("${account}" 5.5199999999999996 activeBallSpeed)
expect("${account}" 120 activeBallHealth)
expect("${account}" 1 smallHealFruitCount)
expect("${account}" 10 resurrectionFruitCount)
expect("${account}" 5 totalDiamondCount)

dump(UpgBallStats balls)
expect("${balls}" "Red Metallic Ball" 1 name)
expect("${balls}" 1 1 currentLevels 0)
expect("${balls}" 0 1 currentLevels 1)
expect("${balls}" 5.5199999999999996 1 currentStatValues speed)
expect("${balls}" 0 0 currentLevels 0)

dump(Levels levels)
expect("${levels}" ON 0 levels 1 isUnlocked)
