#!/usr/bin/env bash
# `cmake --install` into a fresh prefix, then the installed game plays a script
# headless from another folder, without --assets: its shots are the build's, to
# the pixel. Then one installed picture is changed and the shot follows it, so
# the installed game reads its own copy, not the build's.
#   installed_run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD="$1"
SOURCE="$2"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX="$WORK/prefix with space"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log"
GAME="$PREFIX/games/makeover-salon"
for f in "$GAME" "$PREFIX/share/applications/"*.desktop "$PREFIX/share/metainfo/"*.metainfo.xml \
         "$PREFIX/share/man/man6/makeover-salon.6" "$PREFIX/share/icons/hicolor/512x512/apps/"*.png \
         "$PREFIX/share/games/makeover-salon/fonts/DejaVuSans.ttf"; do
  [ -e "$f" ] || { echo "installed_run: $f was not installed" >&2; exit 1; }
done
# The prefix has a space: the entry quotes the program's path, and stays valid.
ENTRY=$(echo "$PREFIX/share/applications/"*.desktop)
grep -qxF "Exec=\"$GAME\"" "$ENTRY" ||
  { echo "installed_run: the menu entry does not start $GAME: $(grep Exec "$ENTRY")" >&2; exit 1; }
desktop-file-validate "$ENTRY" || { echo "installed_run: the installed entry is not valid" >&2; exit 1; }

play() { # FOLDER PROGRAM [ARGS...]: plays tests/dist/play.txt from FOLDER
  local folder="$1"
  shift
  mkdir -p "$folder"
  (cd "$folder" && "$@" --headless --seed 4 --data-dir "$folder/data" \
     --script "$SOURCE/tests/dist/play.txt" 2>"$folder/log") ||
    { cat "$folder/log" >&2; echo "installed_run: $* did not play" >&2; exit 1; }
}
play "$WORK/built" "$BUILD/host/makeover"
play "$WORK/installed" "$GAME"
for shot in menu.png page_2.png spa.png; do
  cmp -s "$WORK/built/$shot" "$WORK/installed/$shot" ||
    { echo "installed_run: $shot differs between the build and the installed game" >&2; exit 1; }
done

# The menu's backdrop replaced by the spa's in the installed copy only.
ASSETS="$PREFIX/share/games/makeover-salon"
cp "$ASSETS/spa_background_iphone5.png" "$ASSETS/main menu/main_bg_1.png"
play "$WORK/changed" "$GAME"
if cmp -s "$WORK/built/menu.png" "$WORK/changed/menu.png"; then
  echo "installed_run: the installed game did not show its own copy of the assets" >&2
  exit 1
fi
echo "installed_run: the game installed under '$PREFIX' plays from another folder as the build does"
