# What the replay to the portal of "level 0-x" leaves in the save files, written by
# tools/content/bonus_level.py: the diamond taken on the way added to the fresh account's five; no coin
# was caught.
dump(Painfo account)
expect("${account}" 6 totalDiamondCount)
expect("${account}" 0 totalCoinCount)
