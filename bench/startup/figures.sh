# shellcheck shell=bash
# Sourced by the start-up benches: the medians and ratios of the probe's
# lines (mapped, first frame, processor in ms; peak RSS in MiB).
# figures_name_width: the width of the names in the report.
figures_name_width=${figures_name_width:-14}

median() {  # file, column
  sort -n -k "$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
    if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

report() {  # name, file
  printf "%-${figures_name_width}s  mapped %8s  first frame %8s  processor %8s  peak RSS %6s MiB\n" \
    "$1" "$(median "$2" 1)" "$(median "$2" 2)" "$(median "$2" 3)" "$(median "$2" 4)"
}

ratio() {  # label, column, file over file
  awk -v a="$(median "$3" "$2")" -v b="$(median "$4" "$2")" -v l="$1" \
    'BEGIN { printf "%-34s %.2f\n", l, a / b }'
}
