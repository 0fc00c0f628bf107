# Sourced by the test scripts that run outside programs. private_path FOLDER TOOL... makes FOLDER
# the whole PATH, with links to the named tools as found on the PATH so far and nothing else (a
# missing tool is a failure), so that what else the machine has installed never answers in their
# place: the scripts' counterpart of PrivatePath.h.
private_path() {
  local folder=$1 tool found
  shift
  mkdir -p "$folder"
  for tool in "$@"; do
    found=$(command -v "$tool") || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"; return 1; }
    ln -sf "$found" "$folder/$tool"
  done
  export PATH=$folder
}
