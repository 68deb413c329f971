/* The comparison baseline: the same job written plainly in C, the way it
 * is usually done (fopen, fgets, strtod, printf, one localtime).  It is
 * not byte-exact (strtod rounds ties to even, printf's %.0f rounds halves
 * to even, asctime pads the day with a space); it measures the cost. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

struct entry {
    double weight;
    char text[48];
};

static struct entry table[102];

int main(int argc, char **argv) {
    char line[102], name[102];
    FILE *file;
    time_t now;
    int count = 0, i;
    double total = 0, running = 0;

    if (argc < 2) {
        fprintf(stderr, "Usage: %s file\n", argv[0]);
        return 1022;
    }
    file = fopen(argv[1], "r");
    if (file == NULL) {
        fprintf(stderr, "Can't open file `%s'.\n", argv[1]);
        return 102;
    }
    now = time(NULL);
    printf("%%%% Generated %s", asctime(localtime(&now)));
    printf("%%%% with command line: %s %s\n", argv[0], argv[1]);
    name[0] = '\0';
    if (fgets(line, sizeof line, file) != NULL) sscanf(line, "%101s", name);
    while (count < 102 && fgets(line, sizeof line, file) != NULL) {
        char *text = line[0] == ' ' ? line : strchr(line + 1, ' ');
        size_t length;
        table[count].weight = strtod(line, NULL);
        if (text == NULL)
            text = line + strlen(line);
        else if (*text == ' ' && text != line)
            ++text;
        text += strspn(text, " \t");
        length = strlen(text);
        if (length > 0) text[--length] = '\0';
        if (length > 47) text[47] = '\0';
        strcpy(table[count].text, text);
        total += table[count].weight;
        ++count;
    }
    fclose(file);
    printf("%s = \\rr%.0f\n", name, total);
    for (i = 0; i < count; ++i) {
        running += table[i].weight;
        printf("if %s < %.0f then \"%s;%s=%.0f\"\n", name, i == count - 1 ? running + 1 : running, table[i].text, name,
               total + 2);
    }
    return 0;
}
