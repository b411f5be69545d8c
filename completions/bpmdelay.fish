# fish completion for bpmdelay: its options and their values. The options
# that take a value are offered as --name=, and their values after the = or
# in the word after --name or its short form (-n, -p, -f). The MIDI ports
# after --send-clock=, --follow-clock= and --tap-from= are those that
# `bpmdelay --list-ports` gives. Tempos are free text: no file names are
# offered for them.

complete -c bpmdelay -f

# True while the options go on: no "--" before the word being completed.
function __bpmdelay_options_open
    not contains -- -- (commandline -opc)
end

# True when the word being completed is --NAME=something.
function __bpmdelay_value_of -a name
    __bpmdelay_options_open
    and string match -q -- "--$name=*" (commandline -ct)
end

# True when the word before the one being completed is --NAME or -SHORT,
# whose value the word being completed is.
function __bpmdelay_value_after -a name short
    __bpmdelay_options_open
    or return 1
    set -l previous (commandline -opc)[-1]
    set -l names --$name
    test -n "$short"; and set -a names -$short
    contains -- $previous $names
end

# True when the word being completed is an option's name, not yet a value.
function __bpmdelay_option_name
    __bpmdelay_options_open
    and string match -q -- '-*' (commandline -ct)
    and not string match -q -- '*=*' (commandline -ct)
end

# The candidates for --NAME=: each value with the option in front, since the
# whole word is what fish completes.
function __bpmdelay_values -a name
    for value in $argv[2..]
        echo -- "--$name=$value"
    end
end

# --sample-rate takes rates separated by commas, completed after the last one.
function __bpmdelay_rates -a prefix value
    set -l kept (string match -r -- '^.*,' $value)
    for rate in 44.1k 48k 88.2k 96k 176.4k 192k
        echo -- "$prefix$kept$rate"
    end
end

# The note values alone, for --beat.
function __bpmdelay_note_values -a prefix
    for denominator in 1 2 4 8 16 32 64 128
        printf '%s\n' "$prefix"1/$denominator "$prefix"1/{$denominator}d "$prefix"1/{$denominator}t
    end
end

# --notes takes form, all, or a list of note values separated by commas: an
# item is completed after the last comma, the items before it are kept. The
# candidates start with PREFIX, "--notes=" or nothing, and VALUE is what is
# typed of the value.
function __bpmdelay_notes -a prefix value
    set -l kept (string match -r -- '^.*,' $value)
    if test -z "$kept"
        printf '%s\t%s\n' "$prefix"form '1/4 to 1/64, straight (the default)' \
            "$prefix"all '1/1 to 1/128, straight, dotted and triplet'
    end
    for denominator in 1 2 4 8 16 32 64 128
        printf '%s\t%s\n' "$prefix$kept"1/$denominator straight \
            "$prefix$kept"1/{$denominator}d dotted \
            "$prefix$kept"1/{$denominator}t triplet
    end
end

# The ports that --list-ports gives for a script, each with PREFIX before it
# and its client's and port's names as its description: those a clock can
# be sent to (USE send) or that give MIDI (follow). A client's name may hold
# a comma, so what a port can do is read from the row's end.
function __bpmdelay_ports -a prefix use
    set -l program (commandline -opc)[1]
    for line in ($program --list-ports --format=csv 2>/dev/null </dev/null)
        string match -q -- 'port,*' $line; and continue
        set -l fields (string split -- , $line)
        set -l can $fields[-2]
        test "$use" = follow; and set can $fields[-1]
        test "$can" = true; or continue
        printf '%s%s\t%s\n' "$prefix" $fields[1] (string join -- , $fields[2..-3])
    end
end

complete -c bpmdelay -n __bpmdelay_options_open -s h -l help -d 'Show the help and exit'
complete -c bpmdelay -n __bpmdelay_options_open -s V -l version -d 'Show the version and exit'
complete -c bpmdelay -n __bpmdelay_options_open -l hz -d 'Add each note\'s rate in Hz'
complete -c bpmdelay -n __bpmdelay_options_open -l reverb -d 'Add the reverb presets'
complete -c bpmdelay -n __bpmdelay_options_open -s t -l tap -d 'Tap the tempo on the terminal'
complete -c bpmdelay -n __bpmdelay_options_open -l send-clock -d 'Send MIDI clock at the tempo or the taps'
complete -c bpmdelay -n __bpmdelay_options_open -l follow-clock -d 'Follow a MIDI clock, live'
complete -c bpmdelay -n __bpmdelay_options_open -l list-ports -d 'List the MIDI ports'
complete -c bpmdelay -n __bpmdelay_options_open -l no-light -d 'No beat light, tapped or MIDI clock'
# The short forms of the options that take a value, which follows in the
# next word or in the same one.
complete -c bpmdelay -n __bpmdelay_options_open -s n -d 'Note values: form, all or a list'
complete -c bpmdelay -n __bpmdelay_options_open -s p -d 'Decimal places of the ms, 0 to 2'
complete -c bpmdelay -n __bpmdelay_options_open -s f -d 'Output: text, csv or json'

complete -c bpmdelay -n __bpmdelay_option_name -a --notes= -d 'Note values: form, all or a list'
complete -c bpmdelay -n __bpmdelay_option_name -a --places= -d 'Decimal places of the ms, 0 to 2'
complete -c bpmdelay -n __bpmdelay_option_name -a --format= -d 'Output: text, csv or json'
complete -c bpmdelay -n __bpmdelay_option_name -a --window= -d 'Tap mode: beats fitted, 1 to 64'
complete -c bpmdelay -n __bpmdelay_option_name -a --reset= -d 'Tap mode: seconds of pause that start over'
complete -c bpmdelay -n __bpmdelay_option_name -a --tempo-places= -d 'Decimals of a tapped, followed or delay time tempo'
complete -c bpmdelay -n __bpmdelay_option_name -a --tap-from= -d 'Tap mode: taps from a MIDI pedal or pad'
complete -c bpmdelay -n __bpmdelay_option_name -a --sample-rate= -d 'Add the times in samples at rates'
complete -c bpmdelay -n __bpmdelay_option_name -a --beat= -d 'The note value the tempo counts'
complete -c bpmdelay -n __bpmdelay_option_name -a --meter= -d 'Add the lengths of 1, 2 and 4 bars'
complete -c bpmdelay -n __bpmdelay_option_name -a --swing= -d 'Add swung pairs, 50 to 75 percent'

complete -c bpmdelay -n '__bpmdelay_value_of notes' \
    -a '(__bpmdelay_notes --notes= (string replace -- --notes= "" (commandline -ct)))'
complete -c bpmdelay -n '__bpmdelay_value_of places' -a '(__bpmdelay_values places 0 1 2)' -d 'Decimal places'
complete -c bpmdelay -n '__bpmdelay_value_of format' -a '(__bpmdelay_values format text csv json)' -d Format
complete -c bpmdelay -n '__bpmdelay_value_of tempo-places' -a '(__bpmdelay_values tempo-places 0 1 2 3)' -d 'Decimal places'
complete -c bpmdelay -n '__bpmdelay_value_of send-clock' -a '(__bpmdelay_ports --send-clock= send)'
complete -c bpmdelay -n '__bpmdelay_value_of follow-clock' -a '(__bpmdelay_ports --follow-clock= follow)'
complete -c bpmdelay -n '__bpmdelay_value_of tap-from' -a '(__bpmdelay_ports --tap-from= follow)'

complete -c bpmdelay -n '__bpmdelay_value_after notes n' -a '(__bpmdelay_notes "" (commandline -ct))'
complete -c bpmdelay -n '__bpmdelay_value_after places p' -a '0 1 2' -d 'Decimal places'
complete -c bpmdelay -n '__bpmdelay_value_after format f' -a 'text csv json' -d Format
complete -c bpmdelay -n '__bpmdelay_value_after tempo-places' -a '0 1 2 3' -d 'Decimal places'
complete -c bpmdelay -n '__bpmdelay_value_after tap-from' -a '(__bpmdelay_ports "" follow)'

complete -c bpmdelay -n '__bpmdelay_value_of sample-rate' \
    -a '(__bpmdelay_rates --sample-rate= (string replace -- --sample-rate= "" (commandline -ct)))'
complete -c bpmdelay -n '__bpmdelay_value_of beat' -a '(__bpmdelay_note_values --beat=)' -d 'Note value'
complete -c bpmdelay -n '__bpmdelay_value_of meter' \
    -a '(__bpmdelay_values meter 2/2 2/4 3/4 4/4 5/4 3/8 5/8 6/8 7/8 9/8 12/8)' -d Meter
complete -c bpmdelay -n '__bpmdelay_value_after sample-rate' -a '(__bpmdelay_rates "" (commandline -ct))'
complete -c bpmdelay -n '__bpmdelay_value_after beat' -a '(__bpmdelay_note_values "")' -d 'Note value'
complete -c bpmdelay -n '__bpmdelay_value_after meter' -a '2/2 2/4 3/4 4/4 5/4 3/8 5/8 6/8 7/8 9/8 12/8' -d Meter
