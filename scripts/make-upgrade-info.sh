#!/usr/bin/env bash
# make-upgrade-info.sh PACKAGE VERSION URL PRIVATE_KEY [PAGE]: prints the signed upgrade
# information file for PACKAGE (a .tar.gz of the program files of a portable folder) published
# at URL. PRIVATE_KEY is the Ed25519 key in PEM form whose public half the programs trust
# ([AutoUpgrade] Imza Acik Anahtari); PAGE tells package installs where to get the new version.
set -euo pipefail
pkg=$1 version=$2 url=$3 key=$4 page=${5:-}
body=$(mktemp)
trap 'rm -f "$body" "$body.sig"' EXIT
{
  echo "version=$version"
  echo "url=$url"
  echo "sha256=$(sha256sum "$pkg" | cut -d' ' -f1)"
  echo "size=$(stat -c %s "$pkg")"
  if [ -n "$page" ]; then echo "page=$page"; fi
} >"$body"
openssl pkeyutl -sign -inkey "$key" -rawin -in "$body" -out "$body.sig"
cat "$body"
echo "signature=$(base64 -w0 "$body.sig")"
