# shellcheck shell=bash
# A Slurm cluster of one node on this machine, for the tests: munged, slurmctld and slurmd as
# root, on free loopback ports, with their sockets, state and logs in one folder of their own.
# Sourced; start_cluster DIR starts it and exports SLURM_CONF; stop_cluster stops every daemon
# it started, by its PID. Any failure to start is an error with the reason, never a skip.

cluster_pids=()

cluster_fail() {
  echo "one-node Slurm cluster: $*" >&2
  local log
  for log in "$cluster_dir"/*.log; do
    [[ -s $log ]] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

start_cluster() {
  cluster_dir=$1
  [[ $(id -u) -eq 0 ]] || cluster_fail "needs root (the daemons run as root on loopback); run as root"
  local command
  for command in munged slurmctld slurmd sbatch sinfo python3; do
    command -v "$command" > /dev/null ||
      cluster_fail "$command is not installed (scripts/deps.sh test installs slurm-wlm and munge)"
  done
  mkdir -p "$cluster_dir/state" "$cluster_dir/spool"
  chmod 0700 "$cluster_dir"

  head -c 1024 /dev/urandom > "$cluster_dir/munge.key"
  chmod 0400 "$cluster_dir/munge.key"
  munged --force --socket="$cluster_dir/munge.socket" --key-file="$cluster_dir/munge.key" \
    --log-file="$cluster_dir/munged.log" --pid-file="$cluster_dir/munged.pid" \
    --seed-file="$cluster_dir/munged.seed" || cluster_fail "munged did not start"
  cluster_pids+=("$(cat "$cluster_dir/munged.pid")")

  # The node's own description, as slurmd reads it off this machine, so that the controller
  # never finds it smaller than configured.
  local node=velmoria-node hardware
  hardware=$(slurmd -C | head -n 1 | sed -e 's/^NodeName=[^ ]* //' -e 's/ UpTime=.*//')
  cat > "$cluster_dir/slurm.conf" << CONF
ClusterName=velmoria-test
SlurmctldHost=$(hostname)(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
AuthType=auth/munge
AuthInfo=socket=$cluster_dir/munge.socket
CredType=cred/munge
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$cluster_dir/state
SlurmdSpoolDir=$cluster_dir/spool
SlurmctldPidFile=$cluster_dir/slurmctld.pid
SlurmdPidFile=$cluster_dir/slurmd.pid
SlurmctldLogFile=$cluster_dir/slurmctld.log
SlurmdLogFile=$cluster_dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
MpiDefault=none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
# Room for a campaign of 1,024 parts in one array (the default stops at 1,000 tasks).
MaxArraySize=100001
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
NodeName=$node NodeHostname=$(hostname) NodeAddr=127.0.0.1 $hardware State=UNKNOWN
PartitionName=test Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF
  export SLURM_CONF=$cluster_dir/slurm.conf

  slurmctld -D -f "$SLURM_CONF" > "$cluster_dir/slurmctld.out.log" 2>&1 &
  cluster_pids+=($!)
  slurmd -D -N "$node" -f "$SLURM_CONF" > "$cluster_dir/slurmd.out.log" 2>&1 &
  cluster_pids+=($!)

  local tries state
  for ((tries = 0; tries < 300; tries++)); do
    state=$(sinfo --noheader --nodes="$node" --format=%t 2> /dev/null || true)
    [[ $state == idle ]] && return 0
    local pid
    for pid in "${cluster_pids[@]}"; do
      kill -0 "$pid" 2> /dev/null || cluster_fail "a daemon (PID $pid) ended while starting"
    done
    sleep 0.1
  done
  cluster_fail "the node is not idle after 30 s (state '${state}')"
}

stop_cluster() {
  local pid
  for pid in "${cluster_pids[@]}"; do
    kill "$pid" 2> /dev/null || true
  done
  for pid in "${cluster_pids[@]}"; do
    # munged is not our child; wait for it by polling its PID.
    for ((tries = 0; tries < 100; tries++)); do
      kill -0 "$pid" 2> /dev/null || break
      sleep 0.05
    done
    kill -9 "$pid" 2> /dev/null || true
  done
  cluster_pids=()
}
