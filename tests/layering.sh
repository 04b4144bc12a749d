#!/usr/bin/env bash
# Checks that the includes between a program's folders point downward only: each
# program's subsystem folders are layered, core/ at the bottom, its root (the
# program object, the main window, main.cpp, at the top of the program's folder)
# above them all. A file may include its own folder and the folders below it.
# Usage: tests/layering.sh [SOURCE_DIR]; prints each include that runs back up.
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# Bottom first. A folder named in a program's list but absent is skipped.
declare -A layers=(
    [school]="core teachers statistics grades exam pupils"
    [canteen]="core stock statements"
)

faults=0
for program in "${!layers[@]}"; do
    dir=$src/$program
    [[ -d $dir ]] || continue
    declare -A rank=()
    r=0
    for layer in ${layers[$program]}; do rank[$layer]=$r; r=$((r + 1)); done
    top=$r
    while IFS= read -r file; do
        rel=${file#"$dir"/}
        if [[ $rel == */* ]]; then
            folder=${rel%%/*}
            [[ -n ${rank[$folder]+x} ]] || { echo "$program/$rel: folder $folder has no layer"; faults=$((faults + 1)); continue; }
            mine=${rank[$folder]}
        else
            mine=$top
        fi
        while IFS= read -r target; do
            if [[ $target == */* ]]; then
                to=${target%%/*}
                # Only the program's own files count ("core/format.h" may be the platform's).
                [[ -f $dir/$target && -n ${rank[$to]+x} ]] || continue
                theirs=${rank[$to]}
            else
                [[ -f $dir/$target ]] || continue
                theirs=$top
            fi
            if ((theirs > mine)); then
                echo "$program/$rel includes $target, a layer above it"
                faults=$((faults + 1))
            fi
        done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
    done < <(find "$dir" -name '*.cpp' -o -name '*.h' | sort)
    unset rank
done
if ((faults)); then
    echo "$faults include(s) run back up; layers, bottom first: school: ${layers[school]}; canteen: ${layers[canteen]}"
    exit 1
fi
echo "includes point downward"
