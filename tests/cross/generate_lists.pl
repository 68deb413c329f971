#!/usr/bin/perl
# Writes COUNT weight lists into DIR, as list-NNN.txt, from SEED: the same
# files for the same seed on every machine (Perl's own generator).  They
# mix what the rules are made of: numbers of every form and size, sums
# whose rounding shows, texts with odd bytes, long lines, CR LF, byte 26,
# lists past the table's 102 entries.  Then, as edge-NNN.txt, a fixed
# table of lists at the edges where processors and compilers part: each
# list one case of a class, its weights one to a line.
# Usage: generate_lists.pl SEED COUNT DIR
use strict;
use warnings;

my ($seed, $count, $dir) = @ARGV;
die "usage: generate_lists.pl SEED COUNT DIR\n" unless defined $dir;
srand($seed);

sub pick { return $_[int(rand(@_))]; }
sub digits { my $n = shift; return join '', map { int(rand(10)) } 1 .. $n; }

# A number as it may begin an entry's line.  Each list has a style of its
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

sub write_list {
    my ($name, $bytes) = @_;
    open my $out, '>:raw', $name or die "$name: $!\n";
    print $out $bytes;
    close $out or die "$name: $!\n";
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
    write_list(sprintf('%s/list-%03d.txt', $dir, $i), $bytes);
}

# The edges.  Digits of the exact halfway points, cut after 84
# significant ones: the cut value lies just below the point, and with its
# last digit raised just above, so that only an exact conversion rounds
# both the right way.  Past the largest double, between the largest
# subnormal and the smallest normal double, and at half the smallest
# subnormal:
my $over = '179769313486231580793728971405303415079934132710037826936173778980444968292764750946';
my $normal = '222507385850720113605740979670913197593481954635164564802342610972482222202107694551';
my $under = '247032822920623272088284396434110686182529901307162382212792841250337753635104375932';
sub raised { my $d = shift; $d =~ s/(.)\z/$1 + 1/e; return $d; }
# d.ddd...eE, and 0.000ddd...eE' with a point and zeros before the first
# significant digit.
sub point_after_first { my ($d, $e) = @_; return substr($d, 0, 1) . '.' . substr($d, 1) . "e$e"; }
sub zeros_first { my ($d, $e) = @_; return '0.0000' . $d . 'e' . ($e + 5); }
my $largest = '1.7976931348623157e308';
my $smallest_normal = '2.2250738585072014e-308';
my $smallest = '4.9e-324';
# A subnormal's sign shows in a script only through the sums after it:
# after each weight (0 or a subnormal, say), LESS and a 0 carry the sum's
# sign to a threshold ("0" or "-0"); 1e300 and -1e300 then make the sum 0
# again for the next one.
sub signs_after { my $less = shift; return map { ($_, $less, '0', '1e300', '-1e300') } @_; }
my @edges = (
    # Sums past the largest double, and back.
    ['1e308', '1e308', '-1e308', '-1e308', '5'],
    ['-1e308', '-1e308', '1e308', '1e308', '-5'],
    [$largest, '9.9792015476736e291', "-$largest"],     # half a step past: a tie, to inf
    [$largest, '9.979201547673598e291', "-$largest"],   # less than half: back to it
    [map { $_ % 3 ? '1e308' : '-1e308' } 1 .. 30],
    # Infinities of both signs meeting: nan, and nan from then on.
    ['1e308', '1e308', '-1e400', '1'],
    ['-1e308', '-1e308', '1e400', '-1e308'],
    ['1e400', '-1e400'],
    ['1e400', '1e308', '-1e308', '-1e308'],
    # Totals and thresholds of -0.
    ['-0', '-0.0', '-1e-400', '-.0e5', '-0.5', '-0.5', '1.5', '-2.5'],
    ['-0.4', '0.4', '-0.25'],
    ['-1e-300'],
    # Subnormal weights and sums (a processor that flushes them to 0 loses
    # the signs).
    [signs_after($smallest, '-1e-323'),
     $smallest_normal, '-2.2250738585072009e-308', '-1e-323', '0', '1e300', '-1e300',
     '2.2250738585072009e-308', $smallest, "-$smallest_normal", '0', '1e-310', '-2e-310', '0', '1e300', '-1e300',
     signs_after("-$smallest", '2.4703282292062327e-324', '2.4703282292062328e-324')],
    # Thresholds around 2^53 and 10^17, where the written form changes
    # (whole digits below 10^17, 17 significant ones and zeros from it up),
    # and about the 64-bit conversions.
    ['9007199254740991', '1', '1', '1'],
    ['9007199254740992', '1.5', '0.5', '-9007199254740993', '-0.5'],
    ['99999999999999984', '8', '16', '-16', '-16', '-16'],
    ['99999999999999992', '99999999999999999', '-199999999999999968'],
    ['4503599627370495.5', '0.5', '1.5', '2.5', '-4503599627370497.5'],
    ['123456789012345678', '9223372036854775807', '9223372036854775808', '18446744073709551615', '-1e19'],
    ['100000000000000048', '999999999999999872', '1.0000000000000005e18', '9.9999999999999995e16'],
    # Digit strings longer than 19 (and 17) digits, at the bounds of
    # overflow and underflow.
    [point_after_first($over, 308), "-$largest", point_after_first(raised($over), 308)],
    [zeros_first($over, 308), "-$largest", zeros_first(raised($over), 308)],
    ['17976931348623158e292', '-179769313486231581e291', '0.1e310', '-99999999999999999999e289'],
    [signs_after("-$smallest_normal", point_after_first($normal, -308), point_after_first(raised($normal), -308)),
     signs_after("-$smallest", point_after_first($under, -324), point_after_first(raised($under), -324),
                 zeros_first($under, -324), zeros_first(raised($under), -324),
                 '1e-325', '3e-324', '25' . '0' x 80 . 'e-405')],
    ['1' . '0' x 80 . 'e-390', '0.' . '0' x 80 . '1e389', '0.' . '0' x 80 . '1e390'],
    # Leading zeros, and a point before the first significant digit.
    ['0' x 60 . '1.5', '.' . '0' x 88 . '5e80', '0' x 40 . '9007199254740993', '000000000000000000001'],
    ['00.00e999999', '0e-999999', '.0', '0.', '-000.000e5', '0' x 20 . '.' . '0' x 20 . '3e40'],
    ['.5', '0.50000000000000000000000000000000000000001', '.' . '0' x 15 . '1e16', '-0.' . '0' x 30 . '25e31'],
);
my $index = 0;
for my $weights (@edges) {
    ++$index;
    write_list(sprintf('%s/edge-%03d.txt', $dir, $index), join('', "pick\n", map { "$_ w$index\n" } @$weights));
}
# A number at the first byte of a piece: after a cut piece that ends in a
# digit, a point or an exponent's e, or is digits alone; and after a cut
# first line.
my $cut = '1 ' . 'x' x 98;
write_list(sprintf('%s/edge-%03d.txt', $dir, ++$index),
           "pick\n${cut}75 after\n${cut}.5 after\n${cut}e5 after\n" . '1' x 101 . "2 x\n0." . '0' x 99 . "5e3 x\n");
write_list(sprintf('%s/edge-%03d.txt', $dir, ++$index), 'n' x 100 . "73 x\n2 y\n");
