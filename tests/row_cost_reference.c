/* The table of sines and logarithms done with plain C stdio, the yardstick for what
 * a row and a whole run of tabulka may cost: bench.cmake runs it as
 * "row_cost_reference STEP". */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    int k = argc > 1 ? atoi(argv[1]) : 0;
    if (k < 1)
        return 1;
    int r = 360 / k + 1;
    double** pA = malloc(sizeof(double*) * (size_t)r);
    for (int q = 0; q < r; q++)
        pA[q] = malloc(sizeof(double) * 3);
    FILE* fw = fopen("reference.csv", "w");
    if (!fw)
        return 1;
    char radka[100];
    int q = 0;
    for (int i = 0; i < 360; i += k, q++) {
        pA[q][0] = i;
        pA[q][1] = sin(pA[q][0] * 3.141592653589793 / 180.0);
        if (i != 0) {
            pA[q][2] = log(pA[q][0]);
            sprintf(radka, "%5.0f;%10.4f;%10.4f;\n", pA[q][0], pA[q][1], pA[q][2]);
        } else {
            sprintf(radka, "%5.0f;%10.4f;%10c;\n", pA[q][0], pA[q][1], '-');
        }
        printf("%s", radka);
        for (int j = 0; radka[j] != '\0'; j++)
            if (radka[j] == '.')
                radka[j] = ',';
        fputs(radka, fw);
    }
    fclose(fw);
    for (q = 0; q < r; q++)
        free(pA[q]);
    free(pA);
    return 0;
}
