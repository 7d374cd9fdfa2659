# What the replay of "level 0-5" leaves in the save files, written by tools/content/time_corridors.py:
# its 21 coins credited to the fresh account and its score kept in the events' record.
dump(Painfo account)
expect("${account}" 21 totalCoinCount)
dump(Levels map)
expect("${map}" 2100 6 levels 4 completionScore)
