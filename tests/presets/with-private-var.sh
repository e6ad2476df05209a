#!/bin/sh
# Runs a command with a private, empty /var (a user and mount namespace of its own), so a test can
# write the all-users settings file without touching the machine's /var. Exits 77, which CTest
# reports as skipped, where the system does not allow such namespaces.
set -u

dir="$(mktemp -d)" || exit 77
trap 'rm -rf "$dir"' EXIT

if ! unshare --user --map-root-user --mount true 2>/dev/null; then
    exit 77
fi

unshare --user --map-root-user --mount sh -c 'mount --bind "$0" /var || exit 77; BRANNOX_PRIVATE_VAR=1 exec "$@"' "$dir" "$@"
