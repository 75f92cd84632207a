#!/bin/sh
# Gets a parts folder ready for a split run, before any task is started:
#
#   velmoria-prepare.sh NAME [--replace] N FIRST_SEED DEALS PARTS_DIR [velmoria-stats options]
#
# reads N, FIRST_SEED, DEALS and the options as velmoria-stats reads them (by asking it), makes
# the folder, keeps the parts that are this run's whole reports and refuses a folder that
# holds anything else named part-*.json, naming it; --replace removes such files instead.
# Prints N as plain decimal digits on the first line, then the index of each part still to be
# played, one a line. NAME heads the messages (the recipe that called). The recipes set the
# seeds, the part and --json themselves, so the options that would change them are refused
# here.
set -eu

name=$1
shift
replace=
if [ "${1:-}" = --replace ]; then
  replace=yes
  shift
fi
if [ $# -lt 4 ]; then
  printf '%s\n' "usage: $name [--replace] N FIRST_SEED DEALS PARTS_DIR [options]" >&2
  exit 2
fi
count=$1 first=$2 deals=$3 dir=$4
shift 4
# A folder named like an option is given to velmoria-stats inside a path that is none.
case $dir in
  -*) dir=./$dir ;;
esac
stats=${VELMORIA_STATS:-velmoria-stats}

# Text of a file name or of the tool's message on one line: control characters as '?'.
one_line() {
  printf '%s' "$1" | tr '[:cntrl:]' '?'
}

for option in "$@"; do
  case $option in
    --seed | --seed=* | --deals | --deals=* | --part | --part=* | --json | --list | --done | \
      --done=* | --check-only | --checkpoint | --checkpoint=* | --checkpoint-seconds | \
      --checkpoint-seconds=* | --resume | --resume=* | --merge | --merge=* | --solve | --help)
      printf '%s\n' "$name: ${option%%=*} is the recipe's own (N, FIRST_SEED and DEALS give each part its seeds, as --json reports); leave it out" >&2
      exit 2
      ;;
  esac
done
# The tool's own reading of the numbers: part 0 of N exists when every part does.
if ! error=$("$stats" --check-only --seed "$first" --deals "$deals" --part "0/$count" "$@" 2>&1); then
  printf '%s\n' "$name: refused: $(one_line "$error")" >&2
  exit 2
fi
# Read as the tool reads it, N is decimal with leading zeros; without them the shell reads it so.
while :; do
  case $count in
    0?*) count=${count#0} ;;
    *) break ;;
  esac
done

if ! mkdir -p -- "$dir" || [ ! -d "$dir" ]; then
  printf '%s\n' "$name: cannot make the parts folder" >&2
  exit 1
fi
done_parts=
for part in "$dir"/part-*.json; do
  [ -e "$part" ] || [ -L "$part" ] || continue
  index=${part##*/part-}
  index=${index%.json}
  reason=
  case $index in
    0 | [1-9] | [1-9]*[0-9])
      case $index in
        *[!0-9]*) reason="'$(one_line "$part")' is named as no part is" ;;
      esac
      ;;
    *) reason="'$(one_line "$part")' is named as no part is" ;;
  esac
  if [ -z "$reason" ] && ! reason=$("$stats" --seed "$first" --deals "$deals" --part "$index/$count" \
    "$@" --done "$part" 2>&1); then
    [ -n "$reason" ] || reason="it is no part of this run"
  elif [ -z "$reason" ]; then
    done_parts="$done_parts $index"
    continue
  fi
  if [ -z "$replace" ]; then
    printf '%s\n' "$name: the parts folder holds a file of another run ($(one_line "$reason")); remove it, or pass --replace to replace such files" >&2
    exit 1
  fi
  rm -f -- "$part"
done
# Whatever report the folder holds, the merge of this run writes it again.
rm -f -- "$dir/report.json"
printf '%s\n' "$count"
# The parts' indices, not seeds: 0 ... N-1 but those done.
printf '%s\n' "$done_parts" | awk -v count="$count" '
  { for (i = 1; i <= NF; i++) done[$i] = 1 }
  END { for (i = 0; i < count; i++) if (!(i in done)) print i }'
