#!/usr/bin/env bash
# tollivex-save end to end: dump, load and check against the Mono-written golden files, and the refusals.
# Usage: save-tool.sh TOOL GOLDEN_DIR WORK_DIR
set -u
tool=$1 golden=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run EXPECTED_STATUS OUT_FILE ARGS...: runs the tool, stdout to OUT_FILE, stderr to $work/err.
run() {
    local want=$1 out=$2; shift 2
    "$tool" "$@" >"$out" 2>"$work/err"
    local got=$?
    [ "$got" -eq "$want" ] || fail "tollivex-save $* exited $got, expected $want: $(cat "$work/err")"
}
expect_err() { grep -qF -- "$1" "$work/err" || fail "stderr lacks '$1': $(cat "$work/err")"; }

kinds="Painfo Levels Achievements UpgBallStats"

# --help documents every command.
run 0 "$work/help" --help
for word in "dump FILE" "load KIND JSON_FILE OUT_FILE" "check DIR" "UpgBallStats"; do
    grep -qF -- "$word" "$work/help" || fail "--help lacks '$word'"
done

# dump prints each fixture's canonical JSON, to the byte; load of that JSON reads back to the same JSON, and
# for the defaults gives Mono's bytes exactly.
for folder in defaults samples samples/variants; do
    for k in $kinds; do
        run 0 "$work/out.json" dump "$golden/$folder/$k.bin"
        cmp -s "$work/out.json" "$golden/$folder/$k.json" || fail "dump $folder/$k.bin differs from $k.json"
        run 0 /dev/null load "$k" "$golden/$folder/$k.json" "$work/$k.bin"
        run 0 "$work/again.json" dump "$work/$k.bin"
        cmp -s "$work/again.json" "$golden/$folder/$k.json" || fail "load then dump of $folder/$k.json differs"
        if [ "$folder" = defaults ]; then
            cmp -s "$work/$k.bin" "$golden/$folder/$k.bin" || fail "load of defaults/$k.json is not Mono's bytes"
        fi
    done
done

# A file named otherwise is recognised by its root record.
cp "$golden/defaults/Levels.bin" "$work/copy.dat"
run 0 "$work/out.json" dump "$work/copy.dat"
cmp -s "$work/out.json" "$golden/defaults/Levels.json" || fail "dump of a renamed Levels file"

# check: all fine, then one missing and one broken; check reads only, the broken file stays as it was.
mkdir -p "$work/data"
for k in $kinds; do cp "$golden/defaults/$k.bin" "$work/data/"; done
run 0 "$work/check" check "$work/data"
[ "$(grep -c ': fine$' "$work/check")" -eq 4 ] || fail "check of the defaults: $(cat "$work/check")"
rm "$work/data/Achievements.bin"
head -c 400 "$golden/defaults/Painfo.bin" >"$work/data/Painfo.bin"
cp "$work/data/Painfo.bin" "$work/cut.bin"
run 1 "$work/check" check "$work/data"
grep -qx "Achievements.bin: missing" "$work/check" || fail "missing file not reported: $(cat "$work/check")"
grep -q "^Painfo.bin: broken: .* at offset [0-9]*$" "$work/check" || fail "broken file not reported: $(cat "$work/check")"
grep -qx "Levels.bin: fine" "$work/check" || fail "fine file not reported: $(cat "$work/check")"
cmp -s "$work/data/Painfo.bin" "$work/cut.bin" || fail "check changed or moved the broken file"
[ "$(ls "$work/data" | wc -l)" -eq 3 ] || fail "check created files: $(ls "$work/data")"

# Refusals: status 1, a message naming what and where, and nothing written.
cp "$golden/defaults/Painfo.bin" "$work/keep.bin"
cp "$work/keep.bin" "$work/target.bin"
refuse() {   # refuse MESSAGE_PART JSON_TEXT [KIND]
    printf '%s' "$2" >"$work/bad.json"
    run 1 /dev/null load "${3:-Painfo}" "$work/bad.json" "$work/target.bin"
    expect_err "$1"
    cmp -s "$work/target.bin" "$work/keep.bin" || fail "a refused load changed OUT_FILE ($1)"
}
painfo=$(cat "$golden/defaults/Painfo.json")
refuse "not valid JSON" '{"totalCoinCount": 1,'
refuse "missing member 'ownBallList'" "$(printf '%s' "$painfo" | grep -v ownBallList | sed 's/"resurrectionFruitCount": 10,/"resurrectionFruitCount": 10/')"
refuse "unknown member 'extra'" "$(printf '%s' "$painfo" | sed 's/^{/{"extra": 1,/')"
refuse '$.totalCoinCount: integer outside the Int32 range' "$(printf '%s' "$painfo" | sed 's/"totalCoinCount": 0/"totalCoinCount": 2147483648/')"
refuse '$.totalDiamondCount: expected an integer' "$(printf '%s' "$painfo" | sed 's/"totalDiamondCount": 5/"totalDiamondCount": 5.5/')"
refuse "expected an array" "$painfo" Levels
refuse "unknown KIND 'Paininfo'" "$painfo" Paininfo
ups=$(sed 's/"upgradeCosts": \[50, 100, 150, 200, 250\]/"upgradeCosts": [50, 100]/' "$golden/defaults/UpgBallStats.json")
refuse "expected 5 values, found 2" "$ups" UpgBallStats
run 1 /dev/null load Painfo "$work/no-such.json" "$work/new.bin"
[ ! -e "$work/new.bin" ] || fail "a load of a missing JSON file created OUT_FILE"

run 1 /dev/null dump "$work/cut.bin"
expect_err "at offset"
run 1 /dev/null dump "$work/no-such.bin"
expect_err "cannot open"
run 1 /dev/null check "$work/no-such-dir"
expect_err "is not a folder"
run 1 /dev/null frobnicate
expect_err "unknown command 'frobnicate'"
run 1 /dev/null dump
expect_err "dump takes 1 argument"

if [ "$failures" -ne 0 ]; then echo "$failures failure(s)"; exit 1; fi
echo "tollivex-save: all checks passed"
