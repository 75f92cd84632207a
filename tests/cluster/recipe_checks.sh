# shellcheck shell=bash disable=SC2154
# The checks both cluster recipes go through (slurm_e2e.sh, parallel_e2e.sh). Sourced after the
# test defines run_recipe [--replace] N FIRST_SEED DEALS PARTS_DIR [options], which runs its
# recipe to the end and prints the report. Needs $stats, $scripts, $here and $work.

recipe_fail() {
  echo "$*" >&2
  exit 1
}

# A folder whose name a shell would take apart: quotes, $(...), a space and a newline. A
# command that got to run makes $work/INJECTED.
hostile_folder() {
  printf '%s' "$work/it's \"q\" \$(touch '$work/INJECTED') "$'\n'"x/parts"
}

no_injection() {
  [[ ! -e $work/INJECTED ]] || recipe_fail "a folder name was run as a command"
}

# The merged report in PARTS_DIR is WHOLE's but for the times, merged from N parts.
same_as_whole() {
  local whole=$1 folder=$2 count=$3
  python3 "$here/same_report.py" "$whole" "$folder/report.json"
  [[ $(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["runs"]))' "$folder/report.json") == "$count" ]] ||
    recipe_fail "the report was not merged from $count parts"
}

# Bad numbers (read as velmoria-stats reads them) and the recipe's own options are refused with
# one line and status 2, before anything is made or submitted.
refused_before_submitting() {
  local cases=(
    "2 0x10 100||bad seed '0x10'"
    "2 4294967296 100||bad seed '4294967296'"
    "2 0 4294967297||bad deal count '4294967297'"
    "0 0 100||bad part '0/0'"
    "0x2 0 100||bad part '0/0x2'"
    "101 0 100||bad part '0/101'"
    "2 0 100|--player nobody|bad player 'nobody'"
    "2 0 100|--deals 3|--deals is the recipe's own"
    "2 0 100|--seed=3|--seed is the recipe's own"
    "2 0 100|--checkpoint c|--checkpoint is the recipe's own"
  )
  local case numbers options wanted out status
  for case in "${cases[@]}"; do
    IFS='|' read -r numbers options wanted <<< "$case"
    status=0
    # shellcheck disable=SC2086
    out=$(run_recipe $numbers "$work/refused" $options 2>&1 > /dev/null) || status=$?
    [[ $status == 2 ]] || recipe_fail "[$numbers $options]: status $status, wants 2"$'\n'"$out"
    [[ $out == *"$wanted"* && $(wc -l <<< "$out") == 1 ]] ||
      recipe_fail "[$numbers $options] gave, not one line saying $wanted:"$'\n'"$out"
    [[ ! -e $work/refused ]] || recipe_fail "[$numbers $options] made the parts folder"
  done
}

# A part killed halfway (its node lost, say): the run fails and merges nothing, the merge
# refuses the folder, and the next run keeps the parts that were finished and plays the killed
# one again, to the unbroken run's report.
killed_part_played_again() {
  local folder=$work/killed
  "$stats" --seed 1 --deals 100 --player both --json > "$work/whole-1.json"
  if REAL_STATS=$stats FAULTY_PART=2/4 VELMORIA_STATS=$here/fault_wrapper.sh \
    run_recipe 4 1 100 "$folder" --player both > "$work/killed.out" 2>&1; then
    recipe_fail "a run with a killed part was taken for success"
  fi
  [[ ! -e $folder/report.json ]] || recipe_fail "a report was merged beside a killed part"
  [[ -e $folder/part-0.json && ! -e $folder/part-2.json ]] ||
    recipe_fail "the parts of the killed run are not as left: $(ls "$folder")"
  refused_merge "part 2 of 4 is missing" part-2.json 4 1 100 "$folder" --player both
  touch -d @0 "$folder/part-0.json"
  compgen -G "$folder/part-2.json.writing.*" > /dev/null ||
    recipe_fail "the killed part left no temporary file, so the test tries nothing"
  run_recipe 4 1 100 "$folder" --player both > "$work/resumed.json"
  same_as_whole "$work/whole-1.json" "$folder" 4
  cmp "$work/resumed.json" "$folder/report.json" ||
    recipe_fail "the resumed run printed more than its report"
  ! compgen -G "$folder/part-*.json.writing.*" > /dev/null ||
    recipe_fail "the killed part's temporary file was left: $(ls "$folder")"
  [[ $(stat -c %Y "$folder/part-0.json") == 0 ]] || recipe_fail "a finished part was played again"
}

# A folder that holds another run's parts is refused, naming a part, until told to replace
# them; report.json is then that of the new run, and a run of it again plays nothing.
another_run_refused() {
  local folder=$work/killed out
  if out=$(run_recipe 4 200 100 "$folder" --player both 2>&1 > /dev/null); then
    recipe_fail "a folder of another run's parts was taken"
  fi
  [[ $out == *"part-"*".json' is not the report of this run"* && $(wc -l <<< "$out") == 1 ]] ||
    recipe_fail "the reused folder was refused without one line naming a part: $out"
  "$stats" --seed 200 --deals 100 --player both --json > "$work/whole-200.json"
  run_recipe --replace 4 200 100 "$folder" --player both > /dev/null
  same_as_whole "$work/whole-200.json" "$folder" 4
  # Run again with every part done: nothing is played, and the merge is made again.
  touch -d @0 "$folder"/part-?.json
  rm "$folder/report.json"
  run_recipe 4 200 100 "$folder" --player both > /dev/null
  same_as_whole "$work/whole-200.json" "$folder" 4
  [[ $(stat -c %Y "$folder"/part-?.json | sort -u) == 0 ]] ||
    recipe_fail "a run with every part done played some again"
}

# The merge refuses with status 1 and a line holding WANTED and then NAME; its arguments
# follow.
refused_merge() {
  local wanted=$1 name=$2 out
  shift 2
  if out=$("$scripts/velmoria-merge.sh" "$@" 2>&1 > /dev/null); then
    recipe_fail "the merge took a folder it should refuse ($wanted)"
  fi
  [[ $out == *"$wanted"*"$name"* && $(wc -l <<< "$out") == 1 ]] ||
    recipe_fail "the merge refused without one line saying $wanted of $name: $out"
}

# Each hostile part in a folder of a good run (seeds 200 ... 299 in 4 parts, left by
# another_run_refused) is refused by the merge, which names it.
hostile_parts_refused() {
  local folder=$work/killed hostile=$work/hostile name make
  local cases=(
    "part-1.json|cp '$work/whole-1.json' part-1.json"
    "part-2.json|cp part-1.json part-2.json"
    "part-3.json|python3 -c 'import json; r = json.load(open(\"part-3.json\")); r[\"solver\"][\"won\"] += 1; json.dump(r, open(\"part-3.json\", \"w\"))'"
    "part-0.json|python3 -c 'import json; r = json.load(open(\"part-0.json\")); r[\"format\"] = 2; json.dump(r, open(\"part-0.json\", \"w\"))'"
    "part-1.json|python3 -c 'import json; r = json.load(open(\"part-1.json\")); r[\"partial\"] = {\"signal\": \"SIGTERM\", \"planned_first_seed\": 225, \"planned_deals\": 25}; json.dump(r, open(\"part-1.json\", \"w\"))'"
    "part-2.json|'$stats' --seed 250 --deals 25 --player solver --json > part-2.json"
  )
  for case in "${cases[@]}"; do
    IFS='|' read -r name make <<< "$case"
    rm -rf "$hostile"
    cp -r "$folder" "$hostile"
    (cd "$hostile" && eval "$make")
    refused_merge "part ${name//[!0-9]/} of 4 refused: velmoria-stats: " "$name" \
      4 200 100 "$hostile" --player both
  done
}
