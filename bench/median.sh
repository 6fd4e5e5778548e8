# median <numbers separated by blanks>: prints their median (the mean of the
# middle two for an even count); sourced by the benchmark scripts.
median() {
    tr -s ' \t' '\n\n' <<<"$*" | grep -v '^$' | sort -g |
        awk '{ v[NR] = $1 } END { print NR ? (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) : "nan" }'
}
