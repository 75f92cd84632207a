#!/bin/sh
# velmoria-stats with a fault in one part, for the cluster tests: the part whose --part is
# $FAULTY_PART writes the start of a report and is then killed (SIGKILL) with the task's script
# that started it, as a task whose node went down would be; every other call goes to the real
# program, $REAL_STATS.
for argument in "$@"; do
  if [ "$argument" = "$FAULTY_PART" ]; then
    case " $* " in
      *" --json "*)
        printf '{"program":"velmoria-stats","format":1,'
        kill -KILL "$PPID" $$
        ;;
    esac
  fi
done
exec "$REAL_STATS" "$@"
