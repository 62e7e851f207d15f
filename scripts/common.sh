# Shared by the README's two commands (sourced, not run).

# The release tree's flags. Line tables only (-g1): stack traces keep file and
# line, and the trees fit on a small disk. run.sh and test.sh share the tree,
# so they must agree or each would rebuild everything the other built.
release_config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

# Phase timing: `phase <name> <command...>` runs the command and records how
# long it took; print_phases lists them all (also after a failure).
phase_names=()
phase_secs=()
phase() {
  local name=$1; shift
  local start=$EPOCHREALTIME rc=0
  "$@" || rc=$?
  phase_names+=("$name")
  phase_secs+=("$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }')")
  return $rc
}
print_phases() {
  [ ${#phase_names[@]} -eq 0 ] && return 0
  local total=0 i
  echo "Phase times (s):"
  for i in "${!phase_names[@]}"; do
    printf '  %-24s %6s\n' "${phase_names[$i]}" "${phase_secs[$i]}"
    total=$((total + phase_secs[i]))
  done
  printf '  %-24s %6s\n' "total" "$total"
}
