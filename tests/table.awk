# Computes the table that tabulka should print for a step, independently of its
# code. The tests take every expected table from it (a case's @TABLE N@ is its
# table for the step N); the step-30 one was also checked value by value against
# a reference table.
#
#   awk -v step=30 -f table.awk            the console's lines (decimal points)
#   awk -v step=30 -v comma=1 -f table.awk the table file's lines (decimal commas)
BEGIN {
    pi = atan2(0, -1)
    for (a = 0; a < 360; a += step) {
        if (a == 0)
            line = sprintf("%5d;%10.4f;%10s;", a, 0, "-")
        else
            line = sprintf("%5d;%10.4f;%10.4f;", a, sin(a * pi / 180), log(a))
        if (comma)
            gsub(/\./, ",", line)
        print line
    }
}
