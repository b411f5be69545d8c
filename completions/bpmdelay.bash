# bash completion for bpmdelay: its options and their values. The options
# that take a value are offered as --name=, and their values after the = or
# in the word after --name or its short form (-n, -p, -f). The MIDI ports
# after --send-clock=, --follow-clock= and --tap-from= are those that
# `bpmdelay --list-ports` gives. Tempos are free text: a word that is not an
# option gets no completion, and no file names.

_bpmdelay_options='-h --help -V --version -n --notes= -p --places= --hz --reverb
  -f --format= -t --tap --window= --reset= --tempo-places= --no-light
  --send-clock --follow-clock --list-ports --tap-from= --sample-rate= --beat=
  --meter= --swing='

# The long option whose value is the next word, for an option word that
# takes one; nothing for any other word.
_bpmdelay_takes_next() {
    case $1 in
        --notes | -n) echo --notes ;;
        --places | -p) echo --places ;;
        --format | -f) echo --format ;;
        --window | --reset | --tempo-places | --tap-from) echo "$1" ;;
        --sample-rate | --beat | --meter | --swing) echo "$1" ;;
    esac
}

# The items of --notes=: form, all and the common note values; a list goes on
# after a comma.
_bpmdelay_note_items() {
    local denominator
    for denominator in 1 2 4 8 16 32 64 128; do
        printf '%s\n' "1/$denominator" "1/${denominator}d" "1/${denominator}t"
    done
}

# The ports, client:port, that --list-ports gives for a script, each that a
# clock can be sent to (send) or that gives MIDI (follow). A client's name may
# hold a comma, so what a port can do is read from the row's end.
_bpmdelay_ports() {
    local line port send follow
    while IFS= read -r line; do
        [[ $line == port,* ]] && continue # the header
        port=${line%%,*}
        follow=${line##*,}
        line=${line%,*}
        send=${line##*,}
        [[ $1 == send && $send == true || $1 == follow && $follow == true ]] && printf '%s\n' "$port"
    done < <("${COMP_WORDS[0]}" --list-ports --format=csv 2>/dev/null </dev/null)
}

# A port is completed as one word, though bash splits the line at = and :
# (COMP_WORDBREAKS): the option and the port typed so far are put together
# from the pieces, and each candidate given from the last piece on, which is
# what bash replaces. Nothing when no port is being typed.
_bpmdelay_complete_port() {
    local i=$COMP_CWORD
    local breaks='=:'
    [[ $COMP_WORDBREAKS == *=* ]] || breaks=':'
    local whole=${COMP_WORDS[i]}
    # The pieces of this word: a break on its own, and what stands on either side.
    while ((i > 1)) && [[ ${COMP_WORDS[i]} == ["$breaks"] || ${COMP_WORDS[i - 1]} == ["$breaks"] ]]; do
        ((i--))
        whole=${COMP_WORDS[i]}$whole
    done
    local option value prefix
    case $whole in
        --send-clock=* | --follow-clock=* | --tap-from=*)
            option=${whole%%=*}
            value=${whole#*=}
            prefix=$option=
            ;;
        *)
            [[ ${COMP_WORDS[i - 1]} == --tap-from ]] || return 1
            option=--tap-from
            value=$whole
            ;;
    esac
    local use=follow
    [[ $option == --send-clock ]] && use=send
    # What bash replaces: the text after the last break.
    local last=${COMP_WORDS[COMP_CWORD]}
    local keep=$((${#whole} - ${#last}))
    [[ $last == ["$breaks"] ]] && keep=${#whole}
    local port
    COMPREPLY=()
    while IFS= read -r port; do
        [[ $port == "$value"* ]] && COMPREPLY+=("${prefix}${port}")
    done < <(_bpmdelay_ports "$use")
    for i in "${!COMPREPLY[@]}"; do
        COMPREPLY[i]=${COMPREPLY[i]:keep}
    done
    return 0
}

_bpmdelay() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && return 0  # the options have ended
    done
    _bpmdelay_complete_port && return 0

    # The option whose value is being typed, and the value so far. With = among
    # the word breaks (bash's default), "--format=cs" comes as the three words
    # --format, = and cs, and a candidate replaces the last word alone;
    # without, it is one word, and a candidate replaces all of it.
    local option='' value='' kept=''
    if [[ $cur == = ]]; then
        option=${COMP_WORDS[COMP_CWORD - 1]}
    elif ((COMP_CWORD > 1)) && [[ ${COMP_WORDS[COMP_CWORD - 1]} == = ]]; then
        option=${COMP_WORDS[COMP_CWORD - 2]}
        value=$cur
    elif [[ $cur == --*=* ]]; then
        option=${cur%%=*}
        value=${cur#*=}
        kept=$option=
    elif ((COMP_CWORD > 1)); then
        option=$(_bpmdelay_takes_next "${COMP_WORDS[COMP_CWORD - 1]}")
        value=$cur
    fi

    local -a values=()
    case $option in
        '')
            [[ $cur == -* ]] || return 0  # a tempo
            mapfile -t COMPREPLY < <(compgen -W "$_bpmdelay_options" -- "$cur")
            if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]]; then
                compopt -o nospace 2>/dev/null
            fi
            return 0
            ;;
        --format) values=(text csv json) ;;
        --places) values=(0 1 2) ;;
        --tempo-places) values=(0 1 2 3) ;;
        --notes | --sample-rate)
            # An item is completed after the last comma; the ones before stay.
            local list=''
            [[ $value == *,* ]] && list=${value%,*},
            kept+=$list
            value=${value##*,}
            if [[ $option == --sample-rate ]]; then
                values=(44.1k 48k 88.2k 96k 176.4k 192k)
            else
                [[ -z $list ]] && values=(form all)
                mapfile -t -O "${#values[@]}" values < <(_bpmdelay_note_items)
            fi
            ;;
        --beat) mapfile -t values < <(_bpmdelay_note_items) ;;
        --meter) values=(2/2 2/4 3/4 4/4 5/4 3/8 5/8 6/8 7/8 9/8 12/8) ;;
        *) return 0 ;;  # --window=, --reset= and --swing= take any number
    esac
    local candidate
    COMPREPLY=()
    for candidate in "${values[@]}"; do
        [[ $candidate == "$value"* ]] && COMPREPLY+=("$kept$candidate")
    done
    # A note value or a rate may have a comma and another after it, so no
    # blank follows it; form or all alone is the whole set.
    if [[ $option == --notes || $option == --sample-rate ]] && ! [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} =~ (^|=)(form|all)$ ]]; then
        compopt -o nospace 2>/dev/null
    fi
    return 0
}

complete -F _bpmdelay bpmdelay
