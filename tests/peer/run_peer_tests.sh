#!/bin/sh
# Checks the save file against .NET's own BinaryFormatter (Mono), in both directions:
#   - every shape the peer writes, makirun-save dumps exactly as the peer says it should read;
#   - the shapes written by the game's own class come out byte-identical from makirun-save write;
#   - every file makirun-save writes, BinaryFormatter reads back with all members equal.
# Also checks makirun-save's exit codes. Usage: run_peer_tests.sh BUILD_DIR (holding makirun-save).
set -u

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
TOOL="$1/makirun-save"
HERE=$(cd "$(dirname "$0")" && pwd)
WORK="$1/peer"

if [ ! -x "$TOOL" ]; then
    echo "peer tests: $TOOL not found; build makirun-save first" >&2
    exit 1
fi
for exe in mcs mono; do
    if ! command -v "$exe" >/dev/null 2>&1; then
        echo "peer tests: '$exe' not found; they need Mono (Debian: apt-get install mono-mcs mono-runtime)" >&2
        exit 1
    fi
done

rm -rf "$WORK"
mkdir -p "$WORK"
# The save class goes into an assembly named like the game's code library, so BinaryFormatter
# writes and resolves the library name our writer uses.
if ! mcs -nologo -target:library -out:"$WORK/MakiRun.dll" "$HERE/MakiRunSave.cs" ||
    ! mcs -nologo -out:"$WORK/peer.exe" -r:"$WORK/MakiRun.dll" "$HERE/Peer.cs"; then
    echo "peer tests: the C# peer does not compile" >&2
    exit 1
fi
PEER="mono $WORK/peer.exe"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok:   $*"; }

for shape in fresh midgame nulls oddlengths older shuffled; do
    dat="$WORK/$shape.dat"
    if ! $PEER write "$shape" "$dat" || ! $PEER expect "$shape" >"$WORK/$shape.expected.json"; then
        fail "$shape: the peer could not write it"
        continue
    fi
    if ! "$TOOL" dump "$dat" >"$WORK/$shape.ours.json"; then
        fail "$shape: makirun-save dump refused BinaryFormatter's file"
        continue
    fi
    if diff -u "$WORK/$shape.expected.json" "$WORK/$shape.ours.json" >&2; then
        pass "$shape: BinaryFormatter's file reads as written"
    else
        fail "$shape: makirun-save dump differs from what the peer wrote"
    fi

    # Our writer, fed the same record, must produce what BinaryFormatter reads back equal.
    ours="$WORK/$shape.ours.dat"
    if ! "$TOOL" write "$WORK/$shape.expected.json" "$ours"; then
        fail "$shape: makirun-save write refused the JSON"
        continue
    fi
    if $PEER read "$ours" >"$WORK/$shape.peer.json" &&
        diff -u "$WORK/$shape.expected.json" "$WORK/$shape.peer.json" >&2; then
        pass "$shape: BinaryFormatter reads our file with every member equal"
    else
        fail "$shape: BinaryFormatter reads our file differently"
    fi
    # The game's own class (not the older declaration, not the shuffled writer) must come out
    # byte for byte the same.
    case "$shape" in older | shuffled) continue ;; esac
    if cmp "$dat" "$ours" >&2; then
        pass "$shape: our file is byte-identical to BinaryFormatter's"
    else
        fail "$shape: our file differs from BinaryFormatter's"
    fi
done

# JSON the peer never produced: members in another order, nulls and zeros spelt out.
printf '{"unlockedHands": [1, 0, 1], "LevelId": 3, "PlayerStartSize": 1.5, "Version": "x", %s}\n' \
    '"Balance": 0, "AudioMode": 0, "VibrationMode": 0, "TutorialMode": 0, "unlockedTables": null, "SushiValue": 0, "unlockedSushies": null, "unlockedBoards": null' \
    >"$WORK/sparse.json"
if "$TOOL" write "$WORK/sparse.json" "$WORK/sparse.dat" &&
    "$TOOL" dump "$WORK/sparse.dat" >"$WORK/sparse.ours.json" &&
    $PEER read "$WORK/sparse.dat" >"$WORK/sparse.peer.json" &&
    diff -u "$WORK/sparse.ours.json" "$WORK/sparse.peer.json" >&2 &&
    grep -q '"LevelId": 3,' "$WORK/sparse.peer.json" &&
    grep -q '"unlockedTables": null,' "$WORK/sparse.peer.json"; then
    pass "sparse JSON: BinaryFormatter reads what we read"
else
    fail "sparse JSON: written file reads differently"
fi

# Exit codes and messages of the tool.
if [ "$("$TOOL" check "$WORK/midgame.dat")" = "valid" ]; then
    pass "check: a good file is valid"
else
    fail "check: a good file is not reported valid"
fi
# A record the format holds but the game moves aside (a level below 1) is written, and not valid.
sed 's/"LevelId": 42/"LevelId": 0/' "$WORK/midgame.expected.json" >"$WORK/level0.json"
"$TOOL" write "$WORK/level0.json" "$WORK/level0.dat" &&
    "$TOOL" check "$WORK/level0.dat" >/dev/null 2>"$WORK/level0.err"
rc=$?
if [ $rc -eq 1 ] && grep -q "member LevelId: 0 is not a level" "$WORK/level0.err"; then
    pass "check: a value the game refuses fails ($(cat "$WORK/level0.err"))"
else
    fail "check: a level of 0 gave exit $rc"
fi
head -c 300 "$WORK/midgame.dat" >"$WORK/truncated.dat"
"$TOOL" check "$WORK/truncated.dat" >/dev/null 2>"$WORK/check.err"
rc=$?
if [ $rc -eq 1 ] && grep -q "byte " "$WORK/check.err"; then
    pass "check: a truncated file fails with its offset ($(cat "$WORK/check.err"))"
else
    fail "check: a truncated file gave exit $rc"
fi
"$TOOL" dump >/dev/null 2>"$WORK/usage.err"
rc=$?
if [ $rc -eq 2 ] && [ "$(wc -l <"$WORK/usage.err")" -eq 1 ]; then
    pass "usage: one line, exit 2"
else
    fail "usage: exit $rc"
fi
printf '{"Balanse": 5}\n' >"$WORK/typo.json"
if ! "$TOOL" write "$WORK/typo.json" "$WORK/typo.dat" 2>/dev/null && [ ! -e "$WORK/typo.dat" ]; then
    pass "write: an unknown member is refused and nothing is written"
else
    fail "write: an unknown member was accepted"
fi
printf '{"LevelId": 3}\n' >"$WORK/short.json"
if ! "$TOOL" write "$WORK/short.json" "$WORK/short.dat" 2>"$WORK/short.err" &&
    [ ! -e "$WORK/short.dat" ] && grep -q 'missing member "Version"' "$WORK/short.err"; then
    pass "write: a missing member is refused and nothing is written"
else
    fail "write: a member left out was accepted"
fi
mkdir -p "$WORK/folder.json"
if ! "$TOOL" check "$WORK/folder.json" 2>"$WORK/folder.err" && grep -q "is a directory" "$WORK/folder.err"; then
    pass "check: a directory is named as one"
else
    fail "check: a directory gave $(cat "$WORK/folder.err")"
fi
if ls "$WORK" | grep -q '\.tmp-'; then
    fail "write: a temporary file was left behind"
fi

if [ $failures -ne 0 ]; then
    echo "peer tests: $failures failed" >&2
    exit 1
fi
echo "peer tests: all passed"
