#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The setup-script tool end to end: write a script from a manifest, print it
# back, refuse a bad manifest without touching the existing script.
set -euo pipefail
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

cat > manifest <<'MANIFEST'
product = Viewer
version = 2.0
install-dir = /opt/viewer
entry 0x01 viewer -> .\viewer
entry 0x20 ./post-install --quiet
MANIFEST
"$tool" write manifest
test "$(stat -c %s Setup.Scr)" -eq $((1128 + 4 + 12 + 19 + 12 + 23))
"$tool" print > printed
cat > expected <<'EXPECTED'
product = Viewer
version = 2.0
install-dir = /opt/viewer
notes-file = 
config-command = 
required-space = 0
entry 0x01 viewer -> .\viewer
entry 0x20 ./post-install --quiet
EXPECTED
diff -u expected printed

"$tool" write printed again.scr
cmp Setup.Scr again.scr

cp Setup.Scr before.scr
printf 'entry 0x01 no arrow\n' > bad
if "$tool" write bad 2> error; then
    echo "a bad manifest was accepted" >&2
    exit 1
fi
grep -q 'bad: line 1: a file entry needs "SOURCE -> DESTINATION"' error
cmp Setup.Scr before.scr
test ! -e Setup.Scr.new

head -c 1200 /dev/zero | tr '\0' 'x' > junk
if "$tool" print junk 2> error; then
    echo "a malformed script was printed" >&2
    exit 1
fi
grep -q 'not a setup script' error

# A script with bytes beyond its last entry is something else.
cat Setup.Scr - > longer <<< 'more'
if "$tool" print longer 2> error; then
    echo "a file longer than its script was printed" >&2
    exit 1
fi
grep -q "longer: not a setup script: $(( $(stat -c %s Setup.Scr) + 5 )) bytes where its 2 entries make $(stat -c %s Setup.Scr)" error

# A destination the installer would refuse is refused when writing, by line.
printf 'product = Viewer\nentry 0x20 ok\nentry 0x01 viewer -> .\\..\\viewer\n' > outside
if "$tool" write outside 2> error; then
    echo "a destination outside the install directory was accepted" >&2
    exit 1
fi
grep -qF 'outside: line 3: Refused to install "viewer -> .\..\viewer"' error
cmp Setup.Scr before.scr
# A planted temporary name is not followed: the script is written unnamed
# and then put in place, so the link's target stays as it was.
echo precious > victim
ln -s victim Setup.Scr.new
"$tool" write manifest
test "$(cat victim)" = precious
test -f Setup.Scr && test ! -L Setup.Scr
cmp Setup.Scr before.scr
rm Setup.Scr.new

# An output that is not a regular file is refused and left alone, also
# behind a link; so is a directory given as the manifest.
mkfifo fifo
ln -s fifo fifo-link
mkdir manifest-dir
for output in fifo fifo-link manifest-dir; do
    if "$tool" write manifest "$output" 2> error; then
        echo "the output $output was replaced" >&2
        exit 1
    fi
    grep -qF "$output: not a regular file; it is left as it is" error
done
test -p fifo && test -L fifo-link && test -d manifest-dir
if "$tool" write manifest-dir dir.scr 2> error; then
    echo "a directory was read as a manifest" >&2
    exit 1
fi
grep -qF "manifest-dir: Is a directory" error
test ! -e dir.scr
ls -A | grep -q '^\.setup-copy-' && { echo "a hidden name was left" >&2; exit 1; }

# What print cannot write is named, and the status says so.
if "$tool" print > /dev/full 2> error; then
    echo "print to a full disk succeeded" >&2
    exit 1
fi
grep -qF "quillan-setup-script: standard output: No space left on device" error
if "$tool" print >&- 2> error; then
    echo "print to a closed standard output succeeded" >&2
    exit 1
fi
grep -qF "quillan-setup-script: standard output: Bad file descriptor" error
echo ok
