#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/deps.txt that are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -v '^\s*#' "$here/deps.txt" | sed '/^\s*$/d')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The grid's collation tests and benchmark sort in en_US.UTF-8; the number
# and date texts are tested in de_DE.UTF-8 too.
ensure_locale() {
  # The program itself needs neither (run.sh).
  [ -n "${LUMBR_SKIP_LOCALES:-}" ] && return 0
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$' &&
    locale -a 2>/dev/null | grep -qi '^ko_KR\.utf-\?8$' && return 0
  command -v localedef >/dev/null 2>&1 || return 0
  local s=""
  [ "$(id -u)" -ne 0 ] && s="sudo"
  $s localedef -i en_US -f UTF-8 en_US.UTF-8 || true
  $s localedef -i de_DE -f UTF-8 de_DE.UTF-8 || true
  # The planner's time texts put a leading designator first (ko_KR).
  $s localedef -i ko_KR -f UTF-8 ko_KR.UTF-8 || true
}
if [ ${#missing[@]} -eq 0 ]; then ensure_locale; exit 0; fi
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
# NSD is started by the tests on their own, never as a system service.
if command -v systemctl >/dev/null 2>&1; then $sudo systemctl disable --now nsd >/dev/null 2>&1 || true; fi
ensure_locale
