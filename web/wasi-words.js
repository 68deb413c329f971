// The WASI calls that hand a command its words and its environment, from
// byte arrays: the words go in as given, whatever their bytes, which a
// string would have turned into UTF-8.  Shared by the page's WASI layer
// (a plain script: a page opened from its folder can't load modules) and
// the Node runner (which loads it as a CommonJS module).
'use strict';

// memory() is the module's memory, read at each call (it may grow).
function wasiWordCalls(memory, words, environment) {
    const sizes = (list) => (countAt, sizeAt) => {
        const view = new DataView(memory().buffer);
        view.setUint32(countAt, list.length, true);
        view.setUint32(sizeAt, list.reduce((size, word) => size + word.length + 1, 0), true);
        return 0;
    };
    const copy = (list) => (pointersAt, bytesAt) => {
        const view = new DataView(memory().buffer);
        const bytes = new Uint8Array(memory().buffer);
        list.forEach((word, i) => {
            view.setUint32(pointersAt + 4 * i, bytesAt, true);
            bytes.set(word, bytesAt);
            bytes[bytesAt + word.length] = 0;
            bytesAt += word.length + 1;
        });
        return 0;
    };
    return {
        args_sizes_get: sizes(words),
        args_get: copy(words),
        environ_sizes_get: sizes(environment),
        environ_get: copy(environment),
    };
}

if (typeof module !== 'undefined') module.exports = { wasiWordCalls };
