#!/bin/bash
# The Debian package: built by make deb's steps in a scratch build, lintian
# clean, its files and fields as a scratch root shows them; where the
# machine allows (root, apt-get), installed, run from PATH, and removed
# leaving nothing.
set -u
src=$(cd "$2" && pwd)
for tool in cpack dpkg-deb; do command -v $tool >/dev/null || { echo "$tool not installed"; exit 77; }; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DDEBIAN_PACKAGE=ON \
  >/dev/null || fail "configure"
cmake --build "$work/build" -j "$(nproc)" --target editor helpview zalom pisar >/dev/null || fail "build"
(cd "$work/build" && cpack -G DEB >/dev/null) || fail "cpack"
version=$(grep -m1 -o 'latex_editor_suite VERSION [0-9.]*' "$src/CMakeLists.txt" | cut -d' ' -f3)
deb=$work/build/pisar_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb: $(ls "$work/build"/*.deb 2>/dev/null)"

if command -v lintian >/dev/null; then
  found=$(lintian "$deb" 2>&1 | grep -v 'root privileges')
  [ -z "$found" ] || fail "lintian: $found"
fi
info=$(dpkg-deb --info "$deb")
for field in 'Package: pisar' "Version: $version" 'Depends: libc6' 'Recommends: .*texlive-latex-base.*latexmk.*biber.*hunspell-sk.*hunspell-cs.*poppler-utils.*less' 'Suggests: .*evince'; do
  echo "$info" | grep -q "^ $field" || fail "no '$field' in: $info"
done
dpkg -x "$deb" "$work/root"
for f in usr/bin/pisar usr/bin/helpview usr/bin/zalom usr/libexec/pisar/editor usr/share/pisar/latex.frm \
  usr/share/pisar/latex.hlp usr/share/pisar/tex/kamenicky.def usr/share/man/man1/pisar.1.gz \
  usr/share/man/man1/editor.1.gz usr/share/bash-completion/completions/pisar usr/share/doc/pisar/copyright; do
  [ -e "$work/root/$f" ] || fail "the package has no /$f"
done
[ "$("$work/root/usr/bin/pisar" --version)" = "pisar $version" ] || fail "the packaged pisar's version"
zcat "$work/root/usr/share/man/man1/pisar.1.gz" | groff -ww -z -man 2>&1 | grep . && fail "the packaged page warns"

# Installed for real where the machine allows it.
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null && ! dpkg -s pisar >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null 2>&1 ||
    fail "apt-get install"
  [ "$(pisar --version)" = "pisar $version" ] || { apt-get remove -y -qq pisar >/dev/null 2>&1; fail "pisar from PATH"; }
  man -w pisar >/dev/null 2>&1 || { apt-get remove -y -qq pisar >/dev/null 2>&1; fail "man pisar"; }
  # The loop from PATH on a new document: the editor comes up on it, F9
  # saves it and ends with 0.
  if command -v tmux >/dev/null; then
    mkdir -p "$work/doc" "$work/home"
    tmux -L "deb$$" new-session -d -s deb -x 80 -y 25 -c "$work/doc" \
      "env -u DISPLAY -u WAYLAND_DISPLAY HOME=$work/home XDG_DATA_HOME=$work/home/.local/share pisar novy.tex; echo \$? >$work/rc; sleep 30"
    # The first start asks about the keyboard: 2 as shipped.
    for _ in $(seq 50); do tmux -L "deb$$" capture-pane -p -t deb | grep -q 'Volba 1 alebo 2' && break; sleep 0.2; done
    tmux -L "deb$$" send-keys -t deb 2 Enter
    for _ in $(seq 100); do tmux -L "deb$$" capture-pane -p -t deb | grep -q '^ *[0-9].*novy.tex' && break; sleep 0.2; done
    tmux -L "deb$$" send-keys -t deb F9
    for _ in $(seq 100); do [ -s "$work/rc" ] && break; sleep 0.2; done
    tmux -L "deb$$" kill-server
    [ "$(cat "$work/rc" 2>/dev/null)" = 0 ] && [ -s "$work/doc/novy.tex" ] ||
      { apt-get remove -y -qq pisar >/dev/null 2>&1; fail "the installed loop on a new document (exit $(cat "$work/rc" 2>/dev/null))"; }
  fi
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq pisar >/dev/null 2>&1 || fail "apt-get remove"
  for f in /usr/bin/pisar /usr/libexec/pisar /usr/share/pisar /usr/share/doc/pisar /usr/share/man/man1/pisar.1.gz; do
    [ ! -e "$f" ] || fail "$f is left after the removal"
  done
fi
echo "debian package: all passed"
