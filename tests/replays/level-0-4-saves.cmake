# What the replay of "level 0-4" leaves in the save files, written by tools/content/tower_climb.py: its
# two coins credited to the fresh account and its total kept in the events' record.
dump(Painfo account)
expect("${account}" 2 totalCoinCount)
dump(Levels map)
expect("${map}" 1670 6 levels 3 completionScore)
