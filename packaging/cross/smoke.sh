#!/bin/bash
# Runs config and fardox of a cross build under qemu-user beside the native
# build on the same inputs, and compares what each writes byte for byte.
#
#   smoke.sh NATIVE_BUILD ARCH:CROSS_BUILD:EMULATOR...
#   e.g. smoke.sh build arm64:build-cross-arm64:qemu-aarch64-static
#
# Every case runs twice, in fresh folders of its own under ${TMPDIR:-/tmp}:
# once with the native programs, once with the cross-built ones under the
# emulator. The folders are then compared: the same names, file types, modes
# and bytes, the same standard output, standard error and exit code of every
# run, and the time of the original file a conversion preserves (the large
# package, which fardox only reads, by its length and first 64 KiB).
#
# Cases: a factory file (config -cc); a configuration with level passwords,
# users, lists, an IP rule and crypto keys saved, reloaded, switched to user
# logins and started again (login of a user); the start-up conversion of a
# file of release 7.9 (old-7.9.cfg, written by the fixture maker of the
# end-to-end tests: e2e_fixture FILE release=7.9 user=bob:2:pw1
# user=carl:1:pw2 group=team); the file listing of config (D I) over a
# configuration file dated 2040; a package made, listed and extracted by fardox
# from files dated 2024 and 2040; and a sparse package of 3,000,000,000 bytes
# (a small package whose header names that length, zeros after its data)
# listed and extracted. Then every end-to-end case of the tests that needs no
# file of the fixture maker (tests/e2e/cases; its logs, traces and commands).
# The native runs must show what makes the case mean something (the 2040
# dates, the conversion done, the length of the large package, an end-to-end
# case's exit code): a native run that does not is a failed set-up.
#
# Normalisation: only the clock reading at the start of each echoed command
# line ("[hh:mm:ss] PROMPT:") in config's standard output and output files;
# in the end-to-end cases every clock reading, as their tests normalise them.
# The runs set TZ=UTC and every input file's time; the configuration files
# saved hold no clock readings, and fardox prints the times of its input
# files only.
#
# ZVK_CROSS_KEEP=1 keeps the scratch folder (its name is printed).
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 NATIVE_BUILD ARCH:CROSS_BUILD:EMULATOR..." >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
native=$(cd "$1" && pwd)
shift
programs_in() { [ -x "$1/exe/config/config" ] && [ -x "$1/exe/fardox/fardox" ]; }
export TZ=UTC LC_ALL=C
# A run that takes longer is taken as hanging.
run_limit=300

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zvk-cross.XXXXXX")
if [ "${ZVK_CROSS_KEEP:-}" = 1 ]; then
  echo "Scratch folder kept: $scratch"
else
  trap 'rm -rf "$scratch"' EXIT
fi

fail() { echo "smoke: $*" >&2; exit 1; }
programs_in "$native" || fail "no programs in $native"

# The programs of the side being run: $emulator (empty for native) and $bin.
emulator=""
bin=""
runs=0
# run NAME ARGS...: runs config or fardox in the current folder with no input;
# its standard output and exit code go to the case's record folder.
run() {
  local program=$1
  shift
  runs=$((runs + 1))
  local rc=0
  timeout -k 5 "$run_limit" $emulator "$bin/exe/$program/$program" "$@" </dev/null >"../rec/stdout.$runs" 2>"../rec/stderr.$runs" || rc=$?
  echo "$program $* -> $rc" >"../rec/exit.$runs"
}
# keep_time FILE...: records the modification times of the files.
keep_time() {
  stat -c '%n %Y' "$@" >>../rec/times
}
# dated WHEN FILE...: sets the files' modification time.
dated() {
  local when=$1
  shift
  touch -d "$when" "$@"
}
# crlf TEXT: the lines of the text, each ending in CR LF.
crlf() {
  printf '%s\n' "$1" | sed 's/$/\r/'
}

# Inputs shared by the two sides of a case, made once: the inputs folder.
inputs=$scratch/inputs
mkdir -p "$inputs"

# FCS-16 (PPP) of bytes 0..n-3 of a file's first n bytes, as stored: ones'
# complement, low byte first, as two \x escapes for printf.
fcs_escapes() {
  local file=$1 n=$2 fcs=0xFFFF b i
  for b in $(od -An -v -tu1 -N$((n - 2)) "$file"); do
    fcs=$((fcs ^ b))
    for i in 1 2 3 4 5 6 7 8; do
      if ((fcs & 1)); then fcs=$(((fcs >> 1) ^ 0x8408)); else fcs=$((fcs >> 1)); fi
    done
  done
  fcs=$((~fcs & 0xFFFF))
  printf '\\x%02x\\x%02x' $((fcs & 0xFF)) $((fcs >> 8))
}

make_inputs() {
  # The package tree: files of 2024 and one of 2040.
  local t=$inputs/tree
  mkdir -p "$t/cfg" "$t/web/sub"
  head -c 3000 /dev/zero | tr '\0' 'Z' >"$t/main.bin"
  seq 1 5000 >>"$t/main.bin"
  crlf '[boot]' >"$t/cfg/boot.ini"
  crlf $'[net]\nip=1' >"$t/cfg/net.ini"
  printf '<html></html>' >"$t/web/index.htm"
  printf '<p>sub</p>' >"$t/web/sub/page.htm"
  printf 'of the future' >"$t/web/sub/late.htm"
  cat >"$t/FARDOX.XML" <<'EOF'
<ZVKPCKCFG>
  <file type="1">main.bin</file>
  <file type="5" path="C:\CFG">cfg\*.ini</file>
  <file type="6" recur="yes" path="\WEB">web\*.htm</file>
</ZVKPCKCFG>
EOF
  find "$t" -exec touch -d '2024-03-05 06:07:08 UTC' {} +
  dated '2040-06-01 12:34:56 UTC' "$t/web/sub/late.htm"

  # The large package: a package of one small file whose header names a length
  # of 3,000,000,000 bytes (FCS sealed again), zeros up to that length.
  local p=$inputs/big
  mkdir -p "$p"
  printf 'small' >"$p/one.txt"
  printf '<zvkpckcfg><file type="1">one.txt</file></zvkpckcfg>\n' >"$p/FARDOX.XML"
  dated '2024-03-05 06:07:08 UTC' "$p/one.txt" "$p/FARDOX.XML"
  (cd "$p" && "$native/exe/fardox/fardox" -a -y -pBIG.PKG >/dev/null) || fail "the native fardox made no package"
  rm "$p/one.txt" "$p/FARDOX.XML"
  # 3,000,000,000 = 0xB2D05E00, little-endian at offset 62.
  printf '\x00\x5e\xd0\xb2' | dd of="$p/BIG.PKG" bs=1 seek=62 conv=notrunc status=none
  printf "$(fcs_escapes "$p/BIG.PKG" 74)" | dd of="$p/BIG.PKG" bs=1 seek=72 conv=notrunc status=none
  truncate -s 3000000000 "$p/BIG.PKG"
  dated '2024-03-05 06:07:08 UTC' "$p/BIG.PKG"
}

# Each case runs in <side>/<case>/work; rec/ beside it holds the records.

case_factory() {
  crlf 'EXIT' >CMD.TXT
  run config -cc -dcs -iCMD.TXT -oOUT.TXT
}

case_saved_and_loaded() {
  crlf 'S P Cp-1 PWDU:Upass1 PWDA:Apass1 PWDS:Spass1
A USER:bob PWD:Secret1 CP-LEVEL:ADMIN PPP:YES
A USER:joe PWD:Other22 CP-LEVEL:USER
LIST CREATE nums IN
A LIST:nums 123 456 789
LIST CREATE pfx IN
A LIST:pfx 0212*
A IPACL PR:9 TYPE:DENY SA:10.0.0.1:10.0.0.9 DA:* PROT:tcp SPO:1024:65535 DPO:80 TI:MO+WE+FR,8:0-9:5 DESCR:web
A CRKEY:1 VAL:12345678 DESC:k1
A CRKEY:2 VAL:abcdefghijklmnopqrst DESC:"key two"
SAVE CONF
CONF RELOAD
y
D USER
D LIST:nums
D LIST:pfx
D IPACL
D CRKEY
S P Cp-1 LOGIN-MODE:USERS
SAVE CONF
SAVE CONF BACKUP
EXIT' >CMD1.TXT
  crlf 'bob
Secret1
D USER
D LIST
D IPACL
D CRKEY
EXIT' >CMD2.TXT
  run config -cc -dcs -iCMD1.TXT -oOUT1.TXT
  run config -dcs -iCMD2.TXT -oOUT2.TXT
}

case_conversion() {
  cp "$here/old-7.9.cfg" DAVODIR.CFG
  dated '2024-03-05 06:07:08 UTC' DAVODIR.CFG
  crlf 'D USER
D GROUP
SAVE CONF
EXIT' >CMD.TXT
  run config -dcs -iCMD.TXT -oOUT.TXT
  keep_time DAVODIR_7-9.CFG
}

case_dated_2040() {
  run config -cc -dcs
  crlf 'D I
EXIT' >CMD.TXT
  dated '2040-06-01 12:34:56 UTC' DAVODIR.CFG
  run config -dcs -iCMD.TXT -oOUT.TXT
}

case_package() {
  cp -a "$inputs/tree/." .
  run fardox -a -y
  run fardox -l
  run fardox -x -y -dOUT
}

case_large_package() {
  cp -a --sparse=always "$inputs/big/BIG.PKG" .
  run fardox -l -pBIG.PKG
  run fardox -x -y -pBIG.PKG -dOUT
  # Only read, and 3 GB to compare: its length and first bytes stand for it.
  head -c 65536 BIG.PKG >BIG.HEAD
  stat -c '%s' BIG.PKG >../rec/big-length
  rm BIG.PKG
}

# The end-to-end cases of the tests that start from the files they hold (not
# from files of the fixture maker, which only a test build has): each runs
# config with its arguments (and its second start), every command of the
# system, the logs and the traces among them. Their output is compared with
# every clock reading normalised, as the end-to-end tests compare it: the
# files the runs make are dated when they run.
e2e_cases=$here/../../tests/e2e/cases
case_e2e() {
  local dir=$e2e_cases/$1 folder
  local -a args
  if [ -f "$dir/dirs" ]; then
    while IFS= read -r folder; do [ -z "$folder" ] || mkdir -p "$folder"; done <"$dir/dirs"
  fi
  [ ! -d "$dir/in" ] || cp -a "$dir/in/." .
  if [ -f "$dir/args" ]; then
    mapfile -t args < <(grep -v '^$' "$dir/args")
  else
    args=(-dcs -iCMD.TXT -oOUT.TXT)
  fi
  run config "${args[@]}"
  # The output file, whatever its name, has its clock readings normalised.
  printf '%s\n' "${args[@]}" | sed -n 's/^-[oO]//p' >>../rec/outputs
  if [ -f "$dir/next" ]; then
    mapfile -t args < <(grep -v '^$' "$dir/next")
    run config "${args[@]}"
  fi
}

cases="factory saved_and_loaded conversion dated_2040 package large_package"
for dir in "$e2e_cases"/*/; do
  [ -f "$dir/fixtures" ] || cases="$cases e2e.$(basename "$dir")"
done

# What a native run must show for its case to test anything: FILE TEXT.
native_shows() {
  case $1 in
    factory) echo "work/DAVODIR.CFG" ;;
    saved_and_loaded) echo "work/OUT2.TXT User 'bob' logged at ADMINISTRATOR level" ;;
    conversion) echo "work/OUT.TXT Conversion successfully completed." ;;
    dated_2040) echo "work/OUT.TXT DAVODIR.CFG    8.11      01/06/2040   12:34:56" ;;
    package) echo "rec/stdout.2 01/06/2040 12:34:56" ;;
    large_package) echo "rec/stdout.1 File Length: 3000000000" ;;
    e2e.*) echo "rec/exit.1 -> $(cat "$e2e_cases/${1#e2e.}/exit" 2>/dev/null || echo 0)" ;;
  esac
}

# run_side SIDE EMULATOR BUILD CASE: runs a case in SIDE/CASE.
run_side() {
  local dir=$scratch/$1/$4
  mkdir -p "$dir/work" "$dir/rec"
  emulator=$2
  bin=$3
  runs=0
  # A set-up step that fails ends the case (errexit holds in a subshell run
  # outside a condition).
  local rc=0
  set +e
  (
    set -e
    cd "$dir/work"
    case $4 in
      e2e.*) case_e2e "${4#e2e.}" ;;
      *) "case_$4" ;;
    esac
  )
  rc=$?
  set -e
  [ $rc -eq 0 ] || fail "case $4: its set-up failed on the $1 side"
  # The clock reading of each echoed command line.
  local f
  for f in "$dir"/rec/stdout.* "$dir"/work/OUT*.TXT; do
    [ -f "$f" ] && sed -i 's/^\[[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\] /[hh:mm:ss] /' "$f"
  done
  # Every clock reading of an end-to-end case, and a file's date before one.
  if [ "${4#e2e.}" != "$4" ]; then
    local outputs=()
    [ ! -f "$dir/rec/outputs" ] || mapfile -t outputs < <(sed "s#^#$dir/work/#" "$dir/rec/outputs")
    for f in "$dir"/rec/stdout.* "$dir"/work/OUT*.TXT "${outputs[@]}"; do
      if [ -f "$f" ]; then
        sed -i -E -e 's/[0-9]{2}:[0-9]{2}:[0-9]{2}/hh:mm:ss/g' \
          -e 's#[0-9]{2}/[0-9]{2}/[0-9]{4}( +hh:mm:ss)#dd/mm/yyyy\1#g' "$f"
      fi
    done
  fi
  return 0
}

# The folders' entries with their types and modes, then their files' bytes.
compare_sides() {
  local a=$1 b=$2 listing
  listing() { (cd "$1" && find . -printf '%p %y %m\n' | sort); }
  if ! diff <(listing "$a") <(listing "$b") >"$scratch/diff.txt"; then
    echo "    entries differ (< native, > cross):"
    sed 's/^/      /' "$scratch/diff.txt" | head -20
    return 1
  fi
  local f bad=0
  while IFS= read -r f; do
    if ! cmp -s "$a/$f" "$b/$f"; then
      bad=1
      echo "    $f differs:"
      if diff -a "$a/$f" "$b/$f" >"$scratch/diff.txt"; then :; fi
      # The first lines of each side (< native, > cross).
      { grep -a -m 12 -v '^>' "$scratch/diff.txt" || :; grep -a -m 12 '^>' "$scratch/diff.txt" || :; } | sed 's/^/      /'
    fi
  done < <(cd "$a" && find . -type f | sort)
  return $bad
}

echo "Making the inputs"
make_inputs

status=0
summary=""
for target in "$@"; do
  IFS=: read -r arch build emu <<<"$target"
  build=$(cd "$build" && pwd) || fail "no build folder for $arch"
  programs_in "$build" || fail "no programs in $build"
  command -v "$emu" >/dev/null || fail "no emulator $emu for $arch"
  alike=0 differ=0 failed_cases=""
  for c in $cases; do
    echo "== $arch: $c"
    run_side "native-$arch" "" "$native" "$c"
    shows=$(native_shows "$c")
    file=${shows%% *}
    text=${shows#* }
    [ -f "$scratch/native-$arch/$c/$file" ] || fail "case $c: the native run wrote no $file"
    if [ "$text" != "$shows" ] && ! grep -qF -- "$text" "$scratch/native-$arch/$c/$file"; then
      fail "case $c: the native run does not show '$text' in $file"
    fi
    run_side "$arch" "$emu" "$build" "$c"
    if compare_sides "$scratch/native-$arch/$c" "$scratch/$arch/$c"; then
      alike=$((alike + 1))
    else
      differ=$((differ + 1))
      failed_cases="$failed_cases $c"
      status=1
    fi
  done
  if [ $differ -eq 0 ]; then
    line="$arch: all $alike cases alike"
  else
    line="$arch: $differ of $((alike + differ)) cases differ:$failed_cases"
  fi
  summary="$summary$line"$'\n'
done

echo
echo "Cross builds against the native build ($native):"
printf '%s' "$summary"
exit $status
