#!/bin/sh
# Draws the main window with the sample statement loaded, offscreen, at 100 %
# and 200 % scale: docs/window.png and docs/window@2x.png (1024 x 640), and at
# the size the window opens with: docs/window-small.png. With a language code
# (de, fr, ...) the window shows that language and the names end in -<code>
# (docs/window-de.png); without one it is English, whatever the machine's.
#     scripts/screenshot.sh [build folder] [language]
set -eu
build=${1:-build}
language=${2:-}
suffix=${language:+-$language}
cmake --build "$build" --target tarnwick_screenshot >/dev/null
mkdir -p docs
# A settings folder of its own, so the user's settings never show in the picture.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
shoot() {  # scale out [width height]
  scale=$1 out=$2
  shift 2
  # The offscreen platform's notes about window hints are noise; shown only on failure.
  if ! LC_ALL="${language:-en}" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$scale" \
    "$build/bin/tarnwick_screenshot" examples/sample-statement.pdf "$out" "$@" 2>"$config/errors"; then
    cat "$config/errors" >&2
    exit 1
  fi
  echo "wrote $out"
}
shoot 1 "docs/window$suffix.png" 1024 640
shoot 2 "docs/window$suffix@2x.png" 1024 640
shoot 1 "docs/window$suffix-small.png"
