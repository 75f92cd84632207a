#!/usr/bin/env bash
# The campaign that decides every deal by perfect play: the whole space, seeds 0 ... 4294967295,
# cut into 1,024 parts of 2^22 deals, played by both players (so that a deal the greedy player
# wins and perfect play does not is caught), each part a task of a Slurm array on a one-node
# cluster of this machine, started as the project's tests start it, at nice 19. Each finished
# part leaves its report in docs/perfect_space/parts/part-I.json; a stopped campaign started
# again keeps the parts there and plays only the others, on this machine or another.
#
#   docs/perfect_space/campaign.sh start    starts the cluster (as root) and submits the parts
#   docs/perfect_space/campaign.sh status   the parts done and the jobs queued or running
#   docs/perfect_space/campaign.sh stop     cancels the jobs and stops the cluster's daemons
#   docs/perfect_space/campaign.sh commit   writes the page's progress and commits the new parts
#
# The cluster, its logs and the copy of velmoria-stats the parts run live in $CAMPAIGN_DIR
# (default /var/tmp/velmoria-perfect-space); VELMORIA_STATS names the program copied there
# (default build/tools/velmoria-stats). Each task takes CPUS_PER_TASK CPUs (default 6) as its
# threads, and the node runs as many tasks at once as its CPUs hold: two on 15 cores.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
state=${CAMPAIGN_DIR:-/var/tmp/velmoria-perfect-space}
parts=$repo/docs/perfect_space/parts
cpus=${CPUS_PER_TASK:-6}
export SLURM_CONF=$state/cluster/slurm.conf

running() {
  [[ -s $state/pids ]] || return 1
  local pid
  while read -r pid; do
    kill -0 "$pid" 2> /dev/null || return 1
  done < "$state/pids"
}

start() {
  if running; then
    echo "campaign: the cluster runs already (PIDs $(tr '\n' ' ' < "$state/pids"))" >&2
    exit 1
  fi
  mkdir -p "$state"
  rm -rf "$state/cluster"
  cp "${VELMORIA_STATS:-$repo/build/tools/velmoria-stats}" "$state/velmoria-stats.new"
  mv -f "$state/velmoria-stats.new" "$state/velmoria-stats"
  # shellcheck source=tests/cluster/one_node_slurm.sh
  source "$repo/tests/cluster/one_node_slurm.sh"
  # The daemons' niceness is the tasks' own (Slurm's PropagatePrioProcess is 0 by default).
  renice -n 19 -p $$ > /dev/null
  start_cluster "$state/cluster"
  printf '%s\n' "${cluster_pids[@]}" > "$state/pids"
  VELMORIA_STATS=$state/velmoria-stats "$repo/scripts/cluster/velmoria-cluster.sh" \
    1024 0 4294967296 "$parts" --player both -- --cpus-per-task="$cpus"
}

status() {
  local written
  written=$(find "$parts" -maxdepth 1 -name "part-*.json" | wc -l)
  echo "campaign: $written of 1024 parts written in $parts"
  if running; then
    squeue --noheader --format='%i %j %T %M' | sed 's/^/campaign: job /' | head -n 8
    echo "campaign: $(squeue --noheader --states=PENDING --array --name=velmoria-stats | wc -l) tasks waiting"
  else
    echo "campaign: the cluster is not running"
  fi
}

stop() {
  if running; then
    scancel --full --jobname=velmoria-stats || true
    scancel --jobname=velmoria-merge || true
    # The tasks end on SIGTERM after the deal in hand (their parts are not written).
    local tries
    for ((tries = 0; tries < 600; tries++)); do
      [[ -z $(squeue --noheader) ]] && break
      sleep 0.5
    done
  fi
  if [[ -s $state/pids ]]; then
    local pid
    while read -r pid; do
      kill "$pid" 2> /dev/null || true
    done < "$state/pids"
    rm -f "$state/pids"
  fi
  echo "campaign: stopped; $(find "$parts" -maxdepth 1 -name 'part-*.json' | wc -l) parts kept"
}

commit() {
  "$repo/docs/perfect_space/progress.py" "$state/velmoria-stats" > /dev/null
  local written
  written=$(find "$parts" -maxdepth 1 -name "part-*.json" | wc -l)
  git -C "$repo" add docs/perfect_space.md "$parts"/part-*.json
  if git -C "$repo" diff --cached --quiet; then
    echo "campaign: nothing new to commit ($written parts)"
    return
  fi
  git -C "$repo" commit --quiet -m "Perfect space: $written of 1024 parts, and the page's progress from them"
  echo "campaign: committed $written parts"
}

case ${1:-} in
  start) start ;;
  status) status ;;
  stop) stop ;;
  commit) commit ;;
  *)
    echo "usage: campaign.sh start|status|stop|commit" >&2
    exit 2
    ;;
esac
