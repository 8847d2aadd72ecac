# The summary line the timing scripts print: sourced, not run.
# summary LABEL [WIDTH] reads one time in microseconds per line and prints the median, minimum
# and maximum in milliseconds, the label padded to WIDTH (default 44).
# SPDX-License-Identifier: MIT
summary() {
    sort -n | awk -v label="$1" -v width="${2:-44}" '{ t[NR] = $1 } END {
        m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
        printf "%-*s median %6.1f ms   min %6.1f ms   max %6.1f ms   (%d runs)\n", width, label, m / 1000, t[1] / 1000, t[NR] / 1000, NR }'
}
