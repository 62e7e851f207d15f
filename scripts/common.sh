# Shared by the README's two commands and scripts/demo.sh (sourced, not run).

# The release tree's flags. Line tables only (-g1): stack traces keep file and
# line, and the trees fit on a small disk. run.sh and test.sh share the tree,
# so they must agree or each would rebuild everything the other built.
release_config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

# Both trees are compiled with clang when it is installed (it is in
# deps.txt): the same batches took about two thirds of GCC's compiler time
# optimised and less than half instrumented. GCC builds them when clang is
# absent. `clang_for_tree <dir>` sets tree_compiler to the compiler options
# for the tree in <dir>, and removes that tree when another compiler
# configured it, since CMake cannot switch an existing tree's compiler.
clang_for_tree() {
  local dir=$1
  tree_compiler=()
  command -v clang >/dev/null && command -v clang++ >/dev/null || return 0
  tree_compiler=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  if [ -f "$dir/CMakeCache.txt" ] &&
     ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
}

# The release tree run.sh and demo.sh build in (LUMBR_RUN_TREE names
# another, already configured one); sets run_tree. With "if-missing" a tree
# that exists is not configured again: ninja does that when its lists change.
use_run_tree() {
  run_tree=${LUMBR_RUN_TREE:-$top/build/release}
  [ -n "${LUMBR_RUN_TREE:-}" ] && return 0
  clang_for_tree "$run_tree"
  [ "${1:-}" = if-missing ] && [ -f "$run_tree/build.ninja" ] && return 0
  cmake -S "$top" -B "$run_tree" -G Ninja "${tree_compiler[@]}" "${release_config[@]}" >/dev/null
}

# Phase timing: `phase <name> <command...>` runs the command and records how
# long it took, in wall time and in the processor time (user + system) of the
# processes it ran; print_phases lists them all (also after a failure). The
# processor time is what a machine with fewer cores pays, and varies far less
# with the load than the wall time.
phase_names=()
phase_secs=()
phase_cpu=()
_children_cpu() {
  # The shell's finished children, in clock ticks (fields 16 and 17).
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.1f", ($14 + $15) / hz }' "/proc/$$/stat"
}
phase() {
  local name=$1; shift
  local start=$EPOCHREALTIME cpu0 rc=0
  cpu0=$(_children_cpu)
  "$@" || rc=$?
  phase_names+=("$name")
  phase_secs+=("$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }')")
  phase_cpu+=("$(awk -v a="$cpu0" -v b="$(_children_cpu)" 'BEGIN { printf "%.0f", b - a }')")
  return $rc
}
print_phases() {
  [ ${#phase_names[@]} -eq 0 ] && return 0
  local total=0 cpu=0 i
  echo "Phase times (s):            wall    CPU"
  for i in "${!phase_names[@]}"; do
    printf '  %-24s %6s %6s\n' "${phase_names[$i]}" "${phase_secs[$i]}" "${phase_cpu[$i]}"
    total=$((total + phase_secs[i]))
    cpu=$((cpu + phase_cpu[i]))
  done
  printf '  %-24s %6s %6s\n' "total" "$total" "$cpu"
}

# Asked before anything is installed or built: a display that cannot be
# opened is known in seconds. xdpyinfo or xdotool answer when installed;
# before the first install, a local display is judged by its socket.
display_opens() {
  [ -n "${DISPLAY:-}" ] || return 1
  if command -v xdpyinfo >/dev/null 2>&1; then
    timeout 5 xdpyinfo >/dev/null 2>&1
  elif command -v xdotool >/dev/null 2>&1; then
    timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1
  else
    case $DISPLAY in
      :*) local n=${DISPLAY#:}; [ -S "/tmp/.X11-unix/X${n%%.*}" ] ;;
      *) return 0 ;; # a remote display: the program itself will tell
    esac
  fi
}

# A free display number from $1 on: no socket and no lock file for it.
free_display() {
  local num=${1:-90}
  while [ -e "/tmp/.X11-unix/X$num" ] || [ -e "/tmp/.X$num-lock" ]; do
    num=$((num + 1))
  done
  echo "$num"
}

# Starts Xvfb and openbox on a free display and exports DISPLAY; their ids
# are added to display_pids (the caller stops them).
display_pids=()
start_private_display() {
  local num
  num=$(free_display "${LUMBR_DISPLAY_FROM:-90}")
  Xvfb ":$num" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
  display_pids+=($!)
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$num" ] && break
    sleep 0.1
  done
  export DISPLAY=":$num"
  openbox --sm-disable >/dev/null 2>&1 &
  display_pids+=($!)
}
