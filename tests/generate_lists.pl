#!/usr/bin/perl
# Writes COUNT weight lists into DIR, as list-NNN.txt, from SEED: the same
# files for the same seed on every machine (Perl's own generator).  They
# mix what the rules are made of: numbers of every form and size, sums
# whose rounding shows, texts with odd bytes, long lines, CR LF, byte 26,
# lists past the table's 102 entries.
# Usage: generate_lists.pl SEED COUNT DIR
use strict;
use warnings;

my ($seed, $count, $dir) = @ARGV;
die "usage: generate_lists.pl SEED COUNT DIR\n" unless defined $dir;
srand($seed);

sub pick { return $_[int(rand(@_))]; }
sub digits { my $n = shift; return join '', map { int(rand(10)) } 1 .. $n; }

# A number as it may begin an item line.  Each list has a style of its
# own, so that most sums stay finite and their rounding shows.
my $style;
sub number {
    my $sign = pick('', '', '', '', '-', '+');
    my $kind = $style == 3 ? int(rand(8)) : $style;
    return $sign . int(rand(1000)) if $kind == 0;
    # Decimals of up to 17 digits over many magnitudes: sums that round.
    return $sign . digits(1 + int(rand(17))) . pick('', 'e' . int(rand(20)), 'e-' . int(rand(6))) if $kind == 1;
    # Near 2^52 and 2^53, where a sum's last bit is a rounding.
    return pick('4503599627370495.5', '4503599627370497', '9007199254740993', '9007199254740991.5',
                '2251799813685247.75', '3.0000000000000004', '0.30000000000000004', '1.5', '2.5', '1',
                '0.1', '0.2', '0.7', '1e16', '3e15')
        if $kind == 2;
    return $sign . digits(1 + int(rand(20))) . '.' . digits(int(rand(20))) if $kind == 3;
    return $sign . '.' . digits(1 + int(rand(25))) . pick('', 'e-' . int(rand(400)), 'E' . int(rand(320))) if $kind == 4;
    return $sign . digits(40 + int(rand(60))) if $kind == 5;  # more digits than a double holds
    return $sign . (1 + int(rand(9))) . 'e' . (15 + int(rand(5))) if $kind == 6;  # around 10^17
    return pick('1e', '1e+', '.', '-', 'inf', 'nan', '0x10', '12abc', '1e400', '-1e400', '4.9e-324',
                '2.4703282292062327e-324', '1.7976931348623157e308', '-0', '0.5', '-2.5', '1e-5000');
}

sub text {
    my $kind = int(rand(8));
    return join('', map { pick('a' .. 'z', ' ') } 1 .. int(rand(30))) if $kind <= 2;
    return join('', map { chr(int(rand(256))) } 1 .. int(rand(60))) =~ s/[\n\r\x1a]//gr if $kind == 3;
    return "\"quoted\"; x=1\t tab" if $kind == 4;
    return 'w' x (40 + int(rand(120))) if $kind == 5;  # past 47 characters, or past a piece
    return "\xc3\xa9t\xc3\xa9 \xe2\x82\xac" if $kind == 6;
    return '';
}

sub item_line {
    my $kind = int(rand(20));
    return '' if $kind == 0;                            # blank: weight 0, no text
    return ' ' . number() . ' ' . text() if $kind == 1; # the number is part of the text
    return number() . "\t" . text() if $kind == 2;      # a tab doesn't end the first word
    return text() if $kind == 3;                        # no number
    return number() . pick(' ', '  ', " \t ") . text();
}

for my $i (1 .. $count) {
    $style = int(rand(4));
    my $entries = pick(0, 1, 2, 3, int(rand(10)), int(rand(40)), int(rand(101)), 101 + int(rand(4)));
    my $newline = rand() < 0.15 ? "\r\n" : "\n";
    my $bytes = pick('pick', 'v', '  x y z', '', "n\tame", 'long' x 30, "\xff\xfe") . $newline;
    $bytes .= item_line() . $newline for 1 .. $entries;
    $bytes =~ s/\n\z// if rand() < 0.2;                 # no newline at the end
    $bytes .= "\x1a1 after the end\n" if rand() < 0.05;
    substr($bytes, int(rand(length $bytes)), 0) = "\0" if rand() < 0.05;
    my $name = sprintf '%s/list-%03d.txt', $dir, $i;
    open my $out, '>:raw', $name or die "$name: $!\n";
    print $out $bytes;
    close $out or die "$name: $!\n";
}
