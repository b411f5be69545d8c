# bash completion for bpmdelay: its options and their values. The options
# that take a value are offered as --name=, and their values after the = or
# in the word after --name or its short form (-n, -p, -f). Tempos are free
# text: a word that is not an option gets no completion, and no file names.

_bpmdelay_options='-h --help -V --version -n --notes= -p --places= --hz --reverb
  -f --format= -t --tap --window= --reset= --tempo-places= --no-light
  --send-clock --follow-clock --list-ports --sample-rate= --beat= --meter=
  --swing='

# The long option whose value is the next word, for an option word that
# takes one; nothing for any other word.
_bpmdelay_takes_next() {
    case $1 in
        --notes | -n) echo --notes ;;
        --places | -p) echo --places ;;
        --format | -f) echo --format ;;
        --window | --reset | --tempo-places) echo "$1" ;;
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

_bpmdelay() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && return 0  # the options have ended
    done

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
