#!/usr/bin/env bash
# Installs what is missing, builds, creates a demo data folder when there is
# none, and starts Korvel. The data folder is $KORVEL_HOME, else ~/Korvel.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
data_dir="${KORVEL_HOME:-$HOME/Korvel}"
if [[ ! -f "$data_dir/APP_PROVIDER.txt" ]]; then
  build/bin/korvel-setup --data-dir "$data_dir" --demo
fi
exec build/bin/korvel "$@"
