#!/usr/bin/env bash
# Prints the user's own orika data folder, $XDG_DATA_HOME/orika (by default
# ~/.local/share/orika), and makes it on the first run with the empty folders
# orika writes into: ADDIT (your chart additions), GPSLG (track logs), ROUTE.
# Folders and files already there are left as they are. The folder may be a
# link to a folder of your own elsewhere, but never to a folder of the system
# (as root, folders would be made there) nor to one that belongs to another user.
set -euo pipefail
base="${XDG_DATA_HOME:-}"
# A relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
if [[ "$base" != /* ]]; then
  if [[ -z "${HOME:-}" ]]; then
    echo "user-data-folder.sh: HOME is not set, so there is no place for your data" >&2
    exit 1
  fi
  base="$HOME/.local/share"
fi
folder="$base/orika"

# Whether a folder (with no link left in its path) is the system's: the root or
# below one of its own top folders, but not in your home.
is_system_folder() {
  local home=""
  [[ -n "${HOME:-}" ]] && home="$(realpath -m -- "$HOME")"
  if [[ -n "$home" && "$home" != / ]] && [[ "$1" == "$home" || "$1" == "$home"/* ]]; then
    return 1
  fi
  case "$1" in
    / | /bin | /bin/* | /boot | /boot/* | /dev | /dev/* | /etc | /etc/* | /lib | /lib/* | /lib32 | /lib32/* | \
      /lib64 | /lib64/* | /libx32 | /libx32/* | /opt | /opt/* | /proc | /proc/* | /run | /run/* | /sbin | \
      /sbin/* | /srv | /srv/* | /sys | /sys/* | /usr | /usr/* | /var | /var/*) return 0 ;;
    *) return 1 ;;
  esac
}

# A link on the way (the folder itself, or one above it) may lead anywhere.
real="$(realpath -m -- "$folder")"
if [[ "$real" != "$(realpath -m -s -- "$folder")" ]] && is_system_folder "$real"; then
  echo "user-data-folder.sh: refused: $folder leads by a link to $real, a folder of the system;" \
       "orika keeps your data in a folder of your own (remove the link, or set XDG_DATA_HOME)" >&2
  exit 1
fi
if [[ -e "$folder" ]]; then
  owner="$(stat -L -c %u -- "$folder")"
  if [[ "$owner" != "$(id -u)" ]]; then
    echo "user-data-folder.sh: refused: $folder belongs to $(stat -L -c %U -- "$folder"), not to you" \
         "($(id -un)); orika keeps your data in a folder of your own" >&2
    exit 1
  fi
fi
mkdir -p "$folder/ADDIT" "$folder/GPSLG" "$folder/ROUTE"
printf '%s\n' "$folder"
