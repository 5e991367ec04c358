#!/usr/bin/env bash
# Fetches the Debian source packages of the browser build's libraries into "$1", each at the version
# of its binary package in this machine's archive. The deb-src lines are kept in a private apt
# configuration beside them, so the machine's own apt set-up is left as it is.
# Usage: scripts/web-sources.sh CACHE_DIR SOURCE_PACKAGE:BINARY_PACKAGE...
set -euo pipefail
cache=$1
shift
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$cache/src"

# The deb-src lines name the same Debian archive, suites and components as the binary lists.
apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' 'Origin: Debian' |
  sort -u | sed 's/^/deb-src /' >"$apt_dir/sources.list.new"
if [ ! -s "$apt_dir/sources.list.new" ]; then
  echo "web-sources: no Debian archive in apt's lists; run apt-get update first" >&2
  exit 1
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
          -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
lists_fresh=false
refresh_lists() {
  $lists_fresh && return
  mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
  apt-get "${apt_opts[@]}" update -qq
  lists_fresh=true
}
[ -f "$apt_dir/sources.list" ] && cmp -s "$apt_dir/sources.list" "$apt_dir/sources.list.new" ||
  refresh_lists

for pair in "$@"; do
  source_name=${pair%%:*}
  binary=${pair#*:}
  # The binary's Source field carries the source version when the two differ (binary-only uploads).
  fields=$(apt-cache show --no-all-versions "$binary")
  version=$(sed -n 's/^Source: [^ ]* (\(.*\))$/\1/p' <<<"$fields")
  [ -n "$version" ] || version=$(sed -n 's/^Version: //p' <<<"$fields")
  stamp="$cache/src/$source_name.version"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
    continue
  fi
  refresh_lists
  # Some mirrors serve only part of the archive's sources (a security upload, say): then the newest
  # other version that can be fetched stands in, and the log says so.
  others=$(apt-cache "${apt_opts[@]}" madison "$source_name" | awk -F' [|] ' '$3 ~ /Sources/ {print $2}' |
           sort -u | grep -vxF "$version" | sort -r -V || true)
  fetched=""
  for candidate in "$version" $others; do
    rm -rf "$cache/src/$source_name" "$cache/src/${source_name}_"* "$cache/src/$source_name-"*
    if (cd "$cache/src" && apt-get "${apt_opts[@]}" source -qq "$source_name=$candidate" >/dev/null 2>&1); then
      fetched=$candidate
      break
    fi
  done
  [ -n "$fetched" ] || { echo "web-sources: cannot fetch any source of $source_name" >&2; exit 1; }
  [ "$fetched" = "$version" ] || echo "web-sources: $source_name $version not served; using $fetched"
  upstream=${fetched#*:}
  upstream=${upstream%-*}
  tree=$(find "$cache/src" -maxdepth 1 -type d -name "$source_name-${upstream%%+*}*" | head -n 1)
  [ -n "$tree" ] || { echo "web-sources: no tree unpacked for $source_name $fetched" >&2; exit 1; }
  mv "$tree" "$cache/src/$source_name"
  echo "$version" >"$stamp"
  echo "web-sources: $source_name $fetched"
done
rm -f "$apt_dir/sources.list.new"
